# The lesson carried further (label lesson). Passed by reference, j is i
# itself: the suite, told so, finds one address twice and a final 5; told
# nothing, it rejects that program for the copy and for the final value, and
# for nothing else. Then the debugger walkthrough of the README, of the
# lesson and of the exercise (label debugger).

# The program passed by reference: main.cpp with fonc's parameter made a
# reference and nothing else changed; or par_valeur itself, once a learner
# has done the exercise in main.cpp.
set(by_reference_program "")
if(par_valeur_main_cpp STREQUAL "lesson")
  string(REPLACE "void fonc(long j)" "void fonc(long& j)" source "${par_valeur_main_source}")
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp.new" "${source}")
  configure_file("${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp.new"
                 "${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp" COPYONLY)
  add_executable(par_valeur_by_reference "${CMAKE_CURRENT_BINARY_DIR}/by-reference/main.cpp")
  par_valeur_configure_target(par_valeur_by_reference)
  set(by_reference_program "$<TARGET_FILE:par_valeur_by_reference>")
elseif(par_valeur_main_cpp STREQUAL "exercise")
  set(by_reference_program "$<TARGET_FILE:par_valeur>")
endif()

if(par_valeur_suite_runs AND by_reference_program)
  par_valeur_add_suite_run(
    by_reference_shares_the_address_and_the_increment PROGRAM "${by_reference_program}"
    LABEL lesson ARGS --passing=by-reference ${par_valeur_transcript_only})
  par_valeur_add_suite_run(
    by_reference_rejected_as_a_copy PROGRAM "${by_reference_program}"
    LABEL lesson ARGS --lang=en
    EXPECT STATUS 1 MATCH "\nFAULT  j is i itself: both are at "
           MATCH "expected: \" dans main\\(\\), valeur de i apres fonc\\(\\) 4\""
           MATCH "obtained: \" dans main\\(\\), valeur de i apres fonc\\(\\) 5\""
           COUNT "\nFAULT  " TIMES 1)
endif()
# The exercise done in main.cpp, checked as a learner checks it.
if(par_valeur_suite_runs AND par_valeur_main_cpp STREQUAL "exercise")
  par_valeur_add_suite_run(exercise PROGRAM "$<TARGET_FILE:par_valeur>" LESSON LABEL lesson
                           ARGS --passing=by-reference)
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
    # lldb waits 6 s for its lldb-server to answer, which a busy machine
    # can miss: the walkthrough's commands come after a longer wait.
    set(walkthrough debugger_walkthrough_lldb lldb "${PAR_VALEUR_LLDB}" -b -O
                    "settings set plugin.process.gdb-remote.packet-timeout 60")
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
# Each walkthrough: the test's name, the program, how it passes j.
set(walkthroughs "")
if(par_valeur_main_cpp STREQUAL "lesson")
  list(APPEND walkthroughs "|$<TARGET_FILE:par_valeur>|by-value" "_exercise|${by_reference_program}|by-reference")
elseif(par_valeur_main_cpp STREQUAL "exercise")
  list(APPEND walkthroughs "_exercise|$<TARGET_FILE:par_valeur>|by-reference")
endif()
if(walkthrough)
  list(POP_FRONT walkthrough name flavor)
  # A tool that was not found leaves its -NOTFOUND in the command line.
  if(walkthrough MATCHES "-NOTFOUND")
    message(STATUS "par_valeur: no ${flavor} for this build, so the test of the debugger walkthrough is left out")
  else()
    string(REPLACE ";" "|" debugger "${walkthrough}")
    foreach(entry IN LISTS walkthroughs)
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 suffix)
      list(GET entry 1 program)
      list(GET entry 2 passing)
      add_test(NAME ${name}${suffix}
               COMMAND "${CMAKE_COMMAND}" "-DFLAVOR=${flavor}" "-DDEBUGGER=${debugger}" "-DCOMMANDS=${commands}"
                       "-DPROGRAM=${program}" "-DPASSING=${passing}" "-DSOURCE_DIR=${par_valeur_SOURCE_DIR}"
                       "-DDOCUMENTS=${documents}" -P "${CMAKE_CURRENT_SOURCE_DIR}/check-debugger.cmake")
      # A debugger's start, and under Wine its gdbserver's, takes minutes on
      # a busy machine.
      set_tests_properties(${name}${suffix} PROPERTIES ${par_valeur_suite_properties} TIMEOUT 300 LABELS debugger)
    endforeach()
  endif()
endif()
