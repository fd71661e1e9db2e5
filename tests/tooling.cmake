# The tooling (label tooling), in a native build: the checker given
# what is not a program to check, and main.cpp built at every standard from
# C++98 to C++23 with this build's compiler and flags, each tested by the
# suite (PAR_VALEUR_TOOLCHAIN_CHECKS).

if(par_valeur_native_posix AND par_valeur_has_suite)
  # One line that names it, made absolute, status 2, and no test run.
  foreach(case IN ITEMS "missing|no-such-program|cannot be opened \\(missing, or not readable\\)"
                        "not_a_program|CTestTestfile.cmake|not a program \\(not a PE, ELF or Mach-O executable\\)")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 path)
    list(GET case 2 reason)
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" absolute "${CMAKE_CURRENT_BINARY_DIR}/${path}")
    add_test(NAME test_program_refuses_${name}
             COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1 MATCH "^par_valeur_tests: ${absolute}: ${reason}\n$"
                     -- "$<TARGET_FILE:par_valeur_tests>" "--program=${path}" --lang=en)
    set_tests_properties(test_program_refuses_${name} PROPERTIES LABELS tooling)
  endforeach()
  # A value that its option does not take: told as such, not as an unknown
  # option, and nothing checked.
  foreach(case IN ITEMS "jobs_zero|--jobs=0|--jobs takes a whole number of at least 1: 0"
                        "jobs_word|--jobs=four|--jobs takes a whole number of at least 1: four"
                        "run_limit|--run-limit=1.5|--run-limit takes a whole number of seconds, at least 1: 1\\.5"
                        "lang|--lang=de|--lang takes fr or en: de"
                        "only|--only=transcript-pipe,nope|--only takes identifiers of checks \\(see --list-checks\\): nope"
                        "scale|--scale=-20|--scale takes a whole number of at least 1: -20")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 option)
    list(GET case 2 said)
    add_test(NAME test_program_refuses_value_${name}
             COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1 MATCH "^par_valeur_tests: ${said}\n$"
                     -- "$<TARGET_FILE:par_valeur_tests>" "--program=$<TARGET_FILE:par_valeur>" "${option}" --lang=en)
    set_tests_properties(test_program_refuses_value_${name} PROPERTIES LABELS tooling)
  endforeach()
endif()

if(PAR_VALEUR_TOOLCHAIN_CHECKS AND par_valeur_native_posix AND par_valeur_suite_runs AND par_valeur_main_cpp STREQUAL "lesson")
  foreach(standard 98 11 14 17 20 23)
    add_executable(par_valeur_cxx${standard} "${par_valeur_SOURCE_DIR}/main.cpp")
    par_valeur_configure_target(par_valeur_cxx${standard})
    set_target_properties(par_valeur_cxx${standard} PROPERTIES CXX_STANDARD ${standard} CXX_STANDARD_REQUIRED ON
                                                               CXX_EXTENSIONS OFF)
    par_valeur_add_suite_run(standard_cxx${standard} PROGRAM "$<TARGET_FILE:par_valeur_cxx${standard}>"
                             LABEL tooling)
    set_tests_properties(standard_cxx${standard} PROPERTIES TIMEOUT 300)
  endforeach()
endif()
