# The Windows executable (label windows): a console program for the right
# machine that needs no DLL that Windows does not ship (read with MinGW's
# binutils; the same program linked with MinGW's DLLs must fail that
# check); under Wine, the test program and the program alone in a folder,
# run from cmd as the README says, and the checker told no number of jobs;
# threads that start programs, as the checker's jobs do; the 32-bit Wine,
# unprepared.

# The checks of a program that stands alone: a release build, linked statically.
if(MINGW AND PAR_VALEUR_LINKS_STATICALLY)
  add_executable(par_valeur_dynamic "${par_valeur_SOURCE_DIR}/main.cpp" "${par_valeur_BINARY_DIR}/par_valeur.rc")
  par_valeur_configure_target(par_valeur_dynamic DYNAMIC)
  math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
  set(check_exe "-DOBJDUMP=${CMAKE_OBJDUMP}" "-DBITS=${bits}" "-DWINDRES=${CMAKE_RC_COMPILER}"
                "-DVERSION=${par_valeur_VERSION}" -P "${CMAKE_CURRENT_SOURCE_DIR}/check-windows-exe.cmake")
  add_test(NAME windows_executable COMMAND "${CMAKE_COMMAND}" "-DEXE=$<TARGET_FILE:par_valeur>" ${check_exe})
  add_test(NAME windows_executable_dynamic_rejected
           COMMAND "${CMAKE_COMMAND}" ${expect} STATUS nonzero
                   MATCH "imports lib(stdc\\+\\+-6|gcc_s_[a-z0-9]+-1)\\.dll, which Windows does not ship" --
                   "${CMAKE_COMMAND}" "-DEXE=$<TARGET_FILE:par_valeur_dynamic>" ${check_exe})
  set_tests_properties(windows_executable windows_executable_dynamic_rejected PROPERTIES LABELS windows)
endif()

if(par_valeur_on_wine AND par_valeur_suite_runs AND PAR_VALEUR_LINKS_STATICALLY AND par_valeur_main_cpp STREQUAL "lesson")
  # The two programs copied into a folder that holds only them, as on a
  # Windows machine, and the suite started from cmd there, the program
  # named without .exe, as a learner types it.
  set(bare "${CMAKE_CURRENT_BINARY_DIR}/bare-folder")
  file(MAKE_DIRECTORY "${bare}")
  add_test(NAME windows_bare_folder_setup COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:par_valeur>"
                                                 "$<TARGET_FILE:par_valeur_tests>" "${bare}")
  add_test(NAME windows_bare_folder
           COMMAND ${par_valeur_wine_run} cmd.exe /c par_valeur_tests.exe --program=par_valeur ${par_valeur_emulator_args}
           WORKING_DIRECTORY "${bare}")
  set_tests_properties(windows_bare_folder_setup PROPERTIES FIXTURES_SETUP bare_folder LABELS windows)
  set_tests_properties(windows_bare_folder PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED "wine;bare_folder" LABELS windows)
  # There too, the checker as a user starts it, told no number of jobs: its
  # default, several at a time (one a core), but one under the 32-bit Wine,
  # which says so on a line of its own.
  set(run_limit ${par_valeur_emulator_args})
  list(FILTER run_limit INCLUDE REGEX "^--run-limit=")
  set(checks_passed MATCH "\nVerdict: par_valeur\\.exe passes the 13 checks\\.\r?\n")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(default_jobs LINES 5 ${checks_passed}
        MATCH "(^|\n)par_valeur_tests: under a 32-bit Wine, one job at a time \\(a second thread crashes it under an emulator such as qemu-i386\\); --jobs=N asks for more\r?\n")
  else()
    set(default_jobs LINES 4 ${checks_passed})
  endif()
  add_test(NAME windows_bare_folder_default_jobs
           COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 ${default_jobs} --
                   ${par_valeur_wine_run} par_valeur_tests.exe --program=par_valeur.exe ${run_limit}
           WORKING_DIRECTORY "${bare}")
  set_tests_properties(windows_bare_folder_default_jobs PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED "wine;bare_folder"
                                                                   LABELS windows)
endif()

# Threads that each start a child on pipes and wait for it, as the checker's
# jobs do, in a program that shares no code with the checker: under wine64
# they must work; under the 32-bit Wine, whose processes run under
# qemu-i386, the emulator crashes or hangs such a process, which a skipped
# test says (tests/check-threads.cmake), and which is why the checker works
# one job at a time there.
if(par_valeur_on_wine AND par_valeur_runs_programs)
  add_executable(par_valeur_wine_threads windows/threads.cpp)
  set_target_properties(par_valeur_wine_threads PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  if(MINGW)
    target_link_options(par_valeur_wine_threads PRIVATE -static)
  endif()
  set(threads_emulated OFF)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(threads_emulated ON)
    message(STATUS "par_valeur: under the 32-bit Wine, each process runs under qemu-i386, which crashes one that "
                   "starts several threads: the checker works one job at a time there, and windows_threads says "
                   "what this tree cannot show")
  endif()
  add_test(NAME windows_threads
           COMMAND "${CMAKE_COMMAND}" -DTHREADS=4 -DROUNDS=3 -DEMULATED=${threads_emulated}
                   -P "${CMAKE_CURRENT_SOURCE_DIR}/check-threads.cmake" --
                   ${par_valeur_wine_run} "$<TARGET_FILE:par_valeur_wine_threads>")
  set_tests_properties(windows_threads PROPERTIES TIMEOUT 600 FIXTURES_REQUIRED wine LABELS windows
                                                  SKIP_REGULAR_EXPRESSION "cannot be shown here")
endif()

# The 32-bit Wine, unprepared, says so, in its own words, and changes nothing.
get_filename_component(emulator_name "${CMAKE_CROSSCOMPILING_EMULATOR}" NAME)
if(par_valeur_on_wine AND emulator_name STREQUAL "wine32.sh")
  set(no_wine32 "${CMAKE_CURRENT_BINARY_DIR}/no-wine32")
  add_test(NAME wine32_unprepared
           COMMAND "${CMAKE_COMMAND}" -E env "PAR_VALEUR_WINE32_DIR=${no_wine32}" "${CMAKE_COMMAND}" ${expect}
                   STATUS 1 LINES 1 MATCH "^wine32.sh: the 32-bit Wine is not prepared: run scripts/wine32.sh --prepare\n$"
                   ABSENT "${no_wine32}" -- "${CMAKE_CROSSCOMPILING_EMULATOR}" "$<TARGET_FILE:par_valeur>")
  set_tests_properties(wine32_unprepared PROPERTIES LABELS windows)
endif()
