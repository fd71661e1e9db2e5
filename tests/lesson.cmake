# The lesson carried further (label lesson). Passed by reference, j is i
# itself: the suite, told so, finds one address twice and a final 5; told
# nothing, it rejects that program for the copy and for the final value, and
# for nothing else. Then the debugger walkthrough of the README.

# The variant: main.cpp with fonc's parameter made a reference, and nothing
# else changed.
set(by_value "void fonc(long j)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${par_valeur_SOURCE_DIR}/main.cpp")
file(READ "${par_valeur_SOURCE_DIR}/main.cpp" source)
string(FIND "${source}" "${by_value}" found)
if(found EQUAL -1)
  message(FATAL_ERROR "main.cpp has no \"${by_value}\", which the by-reference variant of the tests "
                      "turns into \"void fonc(long& j)\"")
endif()
string(REPLACE "${by_value}" "void fonc(long& j)" source "${source}")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp.new" "${source}")
configure_file("${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp.new"
               "${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp" COPYONLY)
add_executable(par_valeur_by_reference "${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp")
par_valeur_configure_target(par_valeur_by_reference)

if(par_valeur_suite_runs)
  par_valeur_add_suite_run(
    by_reference_shares_the_address_and_the_increment PROGRAM "$<TARGET_FILE:par_valeur_by_reference>"
    LABEL lesson ARGS --passing=by-reference --gtest_filter=Transcript.* --gtest_brief=1)
  if(par_valeur_failures_readable)
    par_valeur_add_suite_run(
      by_reference_rejected_as_a_copy PROGRAM "$<TARGET_FILE:par_valeur_by_reference>"
      LABEL lesson ARGS --gtest_filter=Transcript.IsExactOnAnOrdinaryPipe
      EXPECT STATUS nonzero MATCH "j must be a copy of i, at another address"
             MATCH "expected:  \" dans main\\(\\), valeur de i apres fonc\\(\\) 4"
             MATCH "it wrote:  \" dans main\\(\\), valeur de i apres fonc\\(\\) 5"
             COUNT "(: Failure\n|\\): error: )" TIMES 2)
  endif()
endif()

# The debugger walkthrough, in a build with debug information (the dev
# preset's): what gdb shows of the two frames against what the same run of
# the program writes. It runs in the test's own folder, not the project's,
# as from an IDE: gdb must find main.cpp all the same.
if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$" AND par_valeur_native_posix AND NOT PAR_VALEUR_SANITIZE)
  find_program(PAR_VALEUR_GDB gdb)
  if(PAR_VALEUR_GDB)
    add_test(NAME debugger_walkthrough
             COMMAND "${CMAKE_COMMAND}" "-DGDB=${PAR_VALEUR_GDB}" "-DCOMMANDS=${CMAKE_CURRENT_SOURCE_DIR}/debugger.gdb"
                     "-DPROGRAM=$<TARGET_FILE:par_valeur>" -P "${CMAKE_CURRENT_SOURCE_DIR}/check-debugger.cmake")
    set_tests_properties(debugger_walkthrough PROPERTIES TIMEOUT 120 LABELS lesson)
  else()
    message(STATUS "par_valeur: no gdb, so the test of the debugger walkthrough is left out")
  endif()
endif()
