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
  par_valeur_add_suite_run(
    by_reference_rejected_as_a_copy PROGRAM "$<TARGET_FILE:par_valeur_by_reference>"
    LABEL lesson ARGS --lang=en
    EXPECT STATUS 1 MATCH "\nFAULT  j is i itself: both are at "
           MATCH "expected: \" dans main\\(\\), valeur de i apres fonc\\(\\) 4\""
           MATCH "obtained: \" dans main\\(\\), valeur de i apres fonc\\(\\) 5\""
           COUNT "\nFAULT  " TIMES 1)
endif()

# The debugger walkthrough, in a build with debug information (the dev
# presets'), with the debugger that goes with its compiler: gdb for GCC,
# lldb for Clang, MinGW's gdb for a 64-bit Windows program under Wine
# (through gdbserver.exe; Wine under qemu-i386 cannot stop a 32-bit one).
# What the debugger shows of the two frames is checked against what the
# same run of the program writes. It runs in the test's own folder, not
# the project's, as from an IDE: the debugger must find main.cpp all the same.
set(commands "${CMAKE_CURRENT_SOURCE_DIR}/debugger-commands.txt")
# The test's name, the debugger's flavour, and its command line.
set(walkthrough "")
set(documents "")
if(CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$" AND NOT PAR_VALEUR_SANITIZE)
  if(par_valeur_native_posix AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    find_program(PAR_VALEUR_LLDB NAMES lldb lldb-14)
    set(walkthrough debugger_walkthrough_lldb lldb "${PAR_VALEUR_LLDB}" -b)
  elseif(par_valeur_native_posix)
    find_program(PAR_VALEUR_GDB gdb)
    set(walkthrough debugger_walkthrough gdb "${PAR_VALEUR_GDB}" -nx -batch)
    # The documents show what this one prints.
    set(documents "README.md|LISEZMOI.md")
  elseif(par_valeur_on_wine AND par_valeur_runs_programs AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    find_program(PAR_VALEUR_MINGW_GDB x86_64-w64-mingw32-gdb)
    find_file(PAR_VALEUR_GDBSERVER gdbserver.exe PATHS /usr/share/win64 NO_CMAKE_FIND_ROOT_PATH)
    set(walkthrough debugger_walkthrough_mingw_gdb gdb "${CMAKE_CURRENT_SOURCE_DIR}/mingw-gdb.sh"
                    "${PAR_VALEUR_MINGW_GDB}" "${PAR_VALEUR_GDBSERVER}" ${par_valeur_wine_run} --)
  endif()
endif()
if(walkthrough)
  list(POP_FRONT walkthrough name flavor)
  # A tool that was not found leaves its -NOTFOUND in the command line.
  if(walkthrough MATCHES "-NOTFOUND")
    message(STATUS "par_valeur: no ${flavor} for this build, so the test of the debugger walkthrough is left out")
  else()
    string(REPLACE ";" "|" debugger "${walkthrough}")
    add_test(NAME ${name}
             COMMAND "${CMAKE_COMMAND}" "-DFLAVOR=${flavor}" "-DDEBUGGER=${debugger}" "-DCOMMANDS=${commands}"
                     "-DPROGRAM=$<TARGET_FILE:par_valeur>" "-DSOURCE_DIR=${par_valeur_SOURCE_DIR}"
                     "-DDOCUMENTS=${documents}" -P "${CMAKE_CURRENT_SOURCE_DIR}/check-debugger.cmake")
    set_tests_properties(${name} PROPERTIES ${par_valeur_suite_properties} LABELS debugger)
  endif()
endif()
