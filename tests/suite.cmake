# The test suite: the checker, par_valeur_tests (checker/), run on this
# tree's programs with --strict, so that it holds them to all that
# par_valeur promises; it is told what it tests when it runs (--program=PATH,
# and --emulator=WORD for each word of a command that starts the program),
# so one build of it tests any program of its system.
#
# par_valeur_add_suite_run() registers a run of it; it alone knows how the
# test program is started here (natively, under qemu-user, under Wine) and
# how a path is written for it (Wine shows this machine's files on Z:).

if(PAR_VALEUR_CHECKER)
  include("${par_valeur_SOURCE_DIR}/checker/checker.cmake")
else()
  message(STATUS "par_valeur: PAR_VALEUR_CHECKER is OFF, so the checker and the test suite are left out, "
                 "the other checks remain")
endif()
set(par_valeur_has_suite FALSE)
if(TARGET par_valeur_tests)
  set(par_valeur_has_suite TRUE)
endif()
# The suite is there and something here runs it.
set(par_valeur_suite_runs FALSE)
if(par_valeur_has_suite AND par_valeur_runs_programs)
  set(par_valeur_suite_runs TRUE)
endif()

# How the test program is started, and what it is told, in this tree.
set(par_valeur_suite_launcher "")
set(par_valeur_path_prefix "")
set(par_valeur_emulator_args "")
set(par_valeur_suite_properties TIMEOUT 120)
# MSVC's library writes addresses in a form of its own.
set(par_valeur_address_form stream)
if(MSVC)
  set(par_valeur_address_form msvc)
endif()
if(par_valeur_on_wine AND par_valeur_runs_programs)
  # The test program and the program share one prefix inside this tree and
  # one Wine server, which the last test stops; CreateProcess starts the
  # program without an emulator of the test program's.
  set(par_valeur_path_prefix "Z:")
  find_program(PAR_VALEUR_WINESERVER wineserver PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(par_valeur_wine_run "${CMAKE_CURRENT_SOURCE_DIR}/wine-run.sh" "${CMAKE_CURRENT_BINARY_DIR}/wineprefix"
                          "${CMAKE_CROSSCOMPILING_EMULATOR}" "${PAR_VALEUR_WINESERVER}")
  set(par_valeur_suite_launcher ${par_valeur_wine_run})
  list(APPEND par_valeur_suite_properties FIXTURES_REQUIRED wine)
  # A program linked with MinGW's DLLs finds them, as in MSYS2's shell:
  # wine-run.sh makes WINEPATH of these folders.
  if(NOT PAR_VALEUR_LINKS_STATICALLY)
    set(dll_folders "")
    foreach(dll libstdc++-6.dll libwinpthread-1.dll)
      execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${dll} OUTPUT_VARIABLE found
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      get_filename_component(folder "${found}" DIRECTORY)
      list(APPEND dll_folders "${folder}")
    endforeach()
    string(REPLACE ";" ":" dll_folders "${dll_folders}")
    list(APPEND par_valeur_suite_properties ENVIRONMENT "PAR_VALEUR_WINE_DLL_FOLDERS=${dll_folders}")
  endif()
  add_test(NAME wine_server_stop COMMAND ${par_valeur_wine_run} --stop)
  set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine LABELS windows)
elseif(CMAKE_CROSSCOMPILING AND par_valeur_runs_programs)
  # qemu-user runs the test program, which cannot start the target's
  # programs by itself: it is told to start them through qemu-user too.
  set(par_valeur_suite_launcher ${CMAKE_CROSSCOMPILING_EMULATOR})
  foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
    list(APPEND par_valeur_emulator_args "--emulator=${word}")
  endforeach()
endif()
# Under the 32-bit Wine on qemu-i386, a process that starts a second thread
# crashes (qemu: uncaught target signal 11): there the checker is told to
# work alone, one build and one run at a time, and the transcript's checks
# run as one test rather than one a check, each a Wine start.
# par_valeur_transcript_only: the option that runs the transcript's checks
# alone, the ones that look at the address.
set(par_valeur_checks_one_by_one TRUE)
set(par_valeur_transcript_only --only=transcript-pipe,transcript-file,real-addresses,one-write-per-line,stream-address-form)
if(par_valeur_on_wine AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND par_valeur_emulator_args --jobs=1)
  set(par_valeur_checks_one_by_one FALSE)
endif()
# An emulated run (Wine, qemu-user) on a busy machine can take seconds:
# there the checker gives each run 30 s before it calls it hung.
if(par_valeur_on_wine OR CMAKE_CROSSCOMPILING)
  list(APPEND par_valeur_emulator_args --run-limit=30)
endif()
if(par_valeur_has_suite)
  set_property(TARGET par_valeur_tests PROPERTY CROSSCOMPILING_EMULATOR ${par_valeur_suite_launcher})
endif()
# par_valeur_add_suite_run(NAME PROGRAM path LABEL label [LESSON] [ADDRESS_FORM stream|msvc]
#                          [WORKING_DIRECTORY dir] [ARGS arg...] [EXPECT expect-arg...])
#
# A test that runs the checker on the program at `path` (a path of this
# machine's; a relative one is taken from the working directory), with
# --strict unless LESSON asks for the lesson's checks alone, expecting
# addresses in the given form (this build's unless told), with the extra
# ARGS. With EXPECT, expect.cmake runs it and checks its status and output
# (for a run that must fail, and how).
function(par_valeur_add_suite_run name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "LESSON" "PROGRAM;LABEL;ADDRESS_FORM;WORKING_DIRECTORY" "ARGS;EXPECT")
  if(NOT arg_ADDRESS_FORM)
    set(arg_ADDRESS_FORM ${par_valeur_address_form})
  endif()
  if(NOT par_valeur_suite_runs)
    message(FATAL_ERROR "par_valeur_add_suite_run(${name}): the suite does not run in this tree")
  endif()
  set(level --strict "--address-form=${arg_ADDRESS_FORM}")
  if(arg_LESSON)
    set(level "")
  endif()
  set(program "${arg_PROGRAM}")
  if(IS_ABSOLUTE "${program}")
    set(program "${par_valeur_path_prefix}${program}")
  endif()
  set(command ${par_valeur_suite_launcher} "$<TARGET_FILE:par_valeur_tests>" "--program=${program}"
              ${par_valeur_emulator_args} ${level} ${arg_ARGS})
  if(DEFINED arg_EXPECT)
    set(command "${CMAKE_COMMAND}" ${expect} ${arg_EXPECT} -- ${command})
  endif()
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}")
  set_tests_properties(${name} PROPERTIES ${par_valeur_suite_properties} LABELS ${arg_LABEL})
endfunction()
