# Mutants of main.cpp (label lesson): each changes one thing that
# par_valeur promises, and the checker, with --strict, must reject it for
# that fault. A mutant whose text is no longer in main.cpp stops the
# configuration, so that the table follows main.cpp.

if(NOT par_valeur_suite_runs OR NOT par_valeur_main_cpp STREQUAL "lesson")
  return()
endif()

set(mutated_source "${par_valeur_main_source}")

# par_valeur_mutant(NAME FROM text TO text EXPECT regex): main.cpp with
# FROM made TO, which the checker must reject with a message that matches
# EXPECT.
function(par_valeur_mutant name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FROM;TO;EXPECT" "")
  string(FIND "${mutated_source}" "${arg_FROM}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "mutant ${name}: main.cpp has no \"${arg_FROM}\"")
  endif()
  string(REPLACE "${arg_FROM}" "${arg_TO}" source "${mutated_source}")
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/mutants/${name}.cpp.new" "${source}")
  configure_file("${CMAKE_CURRENT_BINARY_DIR}/mutants/${name}.cpp.new"
                 "${CMAKE_CURRENT_BINARY_DIR}/mutants/${name}.cpp" COPYONLY)
  add_executable(mutant_${name} "${CMAKE_CURRENT_BINARY_DIR}/mutants/${name}.cpp")
  par_valeur_configure_target(mutant_${name})
  set_target_properties(mutant_${name} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  par_valeur_iostream_once(mutant_${name} mutants)
  par_valeur_add_suite_run(mutant_${name} PROGRAM "$<TARGET_FILE:mutant_${name}>" LABEL lesson ARGS --lang=en
                           EXPECT STATUS 1 MATCH "\nFAULT  ${arg_EXPECT}")
endfunction()

# Wine's msvcrt flushes a stream at every newline, as Microsoft's does not:
# there '\n' passes for std::endl (CONTRIBUTING.md).
if(NOT par_valeur_on_wine)
  par_valeur_mutant(newline_for_endl FROM "<< j << std::endl;\n    ++j;" TO "<< j << '\\n';\n    ++j;"
                    EXPECT "Each line must reach a pipe whole")
endif()
par_valeur_mutant(flush_inside_line FROM "<< &j;" TO "<< &j << std::flush;" EXPECT "Each line must reach a pipe whole")
par_valeur_mutant(line_cut_in_two FROM "<< &j;" TO "<< &j << std::endl;" EXPECT "Line 3 is not the expected one")
par_valeur_mutant(leading_space_lost FROM "<< \" dans main(), valeur de i avant" TO "<< \"dans main(), valeur de i avant"
                  EXPECT "Line 2 is not the expected one")
par_valeur_mutant(carriage_return_by_hand FROM "valeur de i avant fonc() \" << i << std::endl;"
                  TO "valeur de i avant fonc() \" << i << \"\\r\\n\" << std::flush;"
                  EXPECT "Line 2 is not the expected one\\.\n.*Hint: This line ends in other characters than a line end")
par_valeur_mutant(increment_by_two FROM "++j;" TO "j += 2;" EXPECT "Line 4 is not the expected one")
par_valeur_mutant(status_not_zero FROM "    return 0;\n}" TO "    return 2;\n}" EXPECT "The program ended with status 2")
par_valeur_mutant(write_error_as_success FROM "        return 1;" TO "        return 0;"
                  EXPECT "With standard output [a-z ]+: the failed write must be reported")
par_valeur_mutant(write_error_unsaid FROM "par_valeur: erreur d'ecriture" TO "erreur d'ecriture"
                  EXPECT "With standard output [a-z ]+: the failed write must be reported")
par_valeur_mutant(reads_standard_input FROM "    long i = 4;" TO "    long i = 4;\n    std::cin.get();"
                  EXPECT "The program waits for input")
par_valeur_mutant(address_on_standard_error FROM "std::cout << \" adresse de i : \"" TO "std::cerr << \" adresse de i : \""
                  EXPECT "The program wrote on standard error")
if(NOT WIN32)
  par_valeur_mutant(sigpipe_ignored FROM "#include <cstdio>" TO "#include <csignal>\n#include <cstdio>\nstatic const int ignored = (std::signal(SIGPIPE, SIG_IGN), 0);"
                    EXPECT "With standard output a pipe that nobody reads: SIGPIPE at its default must end the program")
endif()
