# The checker against the programs that real classes hold (label hostile):
# one that floods a stream, one whose child holds its output open or writes
# its lines late, one that signals its own process group, one started with
# SIGCHLD ignored, one that takes the terminal or changes the folder it runs
# in (hostile/). Each row: the checker ends, with its verdict, and
# no-leftovers.sh finds no process of the program (by its path), nothing in
# the TMPDIR it gave the checker, and the folder the checker ran in
# unchanged. The launcher on its own too: hostile/launcher_test.cpp.
# Under Wine: an endless writer, a name with accents.

if(NOT par_valeur_suite_runs)
  return()
endif()

enable_language(C)
set(hostile_bin "${CMAKE_CURRENT_BINARY_DIR}/hostile")
set(no_leftovers "${CMAKE_CURRENT_SOURCE_DIR}/no-leftovers.sh")
set(hostile_checker ${par_valeur_suite_launcher} "$<TARGET_FILE:par_valeur_tests>" --lang=en)

# A fixture program, hostile/NAME.c, built as OUTPUT (NAME unless told).
function(hostile_fixture name)
  set(output ${name})
  if(ARGC GREATER 1)
    set(output "${ARGV1}")
  endif()
  add_executable(hostile_${name} "${CMAKE_CURRENT_SOURCE_DIR}/hostile/${name}.c")
  set_target_properties(hostile_${name} PROPERTIES OUTPUT_NAME "${output}" RUNTIME_OUTPUT_DIRECTORY "$<1:${hostile_bin}>"
                                                   COMPILE_WARNING_AS_ERROR OFF)
  if(MINGW)
    target_link_options(hostile_${name} PRIVATE -static)
  endif()
endfunction()

if(par_valeur_native_posix)
  # fixture|how it is run|the checker's options|its status|its verdict, once a run|no-leftovers.sh's options
  #
  # How: plain; sigchld, under a parent that ignores SIGCHLD; tty, with a
  # terminal of its own (script), which the program must not reach. The
  # floods run with the checker's address space capped, where no sanitizer
  # reserves its own. A program that never ends is given 1 s, not 10.
  set(memory "--memory 1048576")
  if(PAR_VALEUR_SANITIZE OR PAR_VALEUR_SANITIZE_THREADS)
    set(memory "")
  endif()
  set(rows
      "hv_flood_out|plain|--run-limit=1|1|Verdict: [^\n]*FAILS|${memory}"
      "hv_flood_err|plain||1|Verdict: [^\n]*FAILS|${memory}"
      "hv_holds_out|plain||0|Verdict: [^\n]*passes|"
      "hv_late_lines|plain||0|Verdict: [^\n]*passes|--repeat 3"
      "hv_kill_group|plain||1|Verdict: [^\n]*FAILS|"
      "hv_returns_3|sigchld||1|Verdict: [^\n]*FAILS|"
      "hv_opens_tty|tty||0|Verdict: [^\n]*passes|"
      "hv_writes_files|plain||0|Verdict: [^\n]*passes|"
      "hv_loops|plain|--run-limit=1|1|FAULT  The program had not ended after 1 s and was stopped[.]|"
      "hv_fills_folder|plain||1|FAULT  The program wrote more than 64 MiB, or more than 10,000 files, where it runs, and was stopped[.]|")
  hostile_fixture(hv_no_sigchld)
  find_program(PAR_VALEUR_SCRIPT script)
  set(row_locks "")
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" row "${row}")
    list(GET row 0 name)
    list(GET row 1 how)
    list(GET row 2 checker_options)
    list(GET row 3 status)
    list(GET row 4 says)
    list(GET row 5 options)
    separate_arguments(options UNIX_COMMAND "${options}")
    set(times 1)
    if(options MATCHES "--repeat;([0-9]+)")
      set(times ${CMAKE_MATCH_1})
    endif()
    hostile_fixture(${name})
    set(folder "${hostile_bin}/${name}.run")
    file(MAKE_DIRECTORY "${folder}")
    set(command ${hostile_checker} "--program=${hostile_bin}/${name}" ${checker_options})
    if(how STREQUAL "sigchld")
      set(command "$<TARGET_FILE:hostile_hv_no_sigchld>" ${command})
    elseif(how STREQUAL "tty")
      if(NOT PAR_VALEUR_SCRIPT)
        message(STATUS "par_valeur: no script (util-linux), so hostile_${name} is left out")
        continue()
      endif()
      string(REPLACE ";" "' '" quoted "${command}")
      set(command "${PAR_VALEUR_SCRIPT}" -qec "'${quoted}'" /dev/null)
    endif()
    add_test(NAME hostile_${name}
             COMMAND "${CMAKE_COMMAND}" ${expect} STATUS ${status} COUNT "${says}" TIMES ${times} -- "${no_leftovers}"
                     "^${hostile_bin}/${name}( |$)" ${options} -- ${command}
             WORKING_DIRECTORY "${folder}")
    # no-leftovers.sh looks for the fixture's processes by its path: no
    # other test may run it meanwhile.
    set_tests_properties(hostile_${name} PROPERTIES ${par_valeur_suite_properties} LABELS hostile
                                                    RESOURCE_LOCK hostile_${name})
    list(APPEND row_locks hostile_${name})
  endforeach()
  # The classmate that hv_writes_files deletes where it runs.
  add_test(NAME hostile_hv_writes_files_setup COMMAND "${CMAKE_COMMAND}" -E touch classmate.txt
           WORKING_DIRECTORY "${hostile_bin}/hv_writes_files.run")
  set_tests_properties(hostile_hv_writes_files_setup PROPERTIES FIXTURES_SETUP hostile_classmate LABELS hostile)
  set_tests_properties(hostile_hv_writes_files PROPERTIES FIXTURES_REQUIRED hostile_classmate)

  # The launcher on its own (hostile/launcher_test.cpp), one case a test.
  foreach(name IN ITEMS hv_echo hv_isolated hv_crash hv_tells_write_error)
    hostile_fixture(${name})
  endforeach()
  find_package(Threads REQUIRED)
  add_executable(hostile_launcher_test "${CMAKE_CURRENT_SOURCE_DIR}/hostile/launcher_test.cpp"
                                       "${par_valeur_SOURCE_DIR}/checker/run.cpp"
                                       "${par_valeur_SOURCE_DIR}/checker/launcher_posix.cpp")
  target_include_directories(hostile_launcher_test PRIVATE "${par_valeur_SOURCE_DIR}/checker")
  target_link_libraries(hostile_launcher_test PRIVATE Threads::Threads)
  par_valeur_sanitize(hostile_launcher_test THREADS)
  par_valeur_confine(hostile_launcher_test)
  set_target_properties(hostile_launcher_test PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
  if(NOT DEFINED CMAKE_UNITY_BUILD)
    # Compiled as one unit, as the checker's files are (checker/checker.cmake).
    set_target_properties(hostile_launcher_test PROPERTIES UNITY_BUILD ON)
  endif()
  # Each in a folder of its own, which no other test writes in while it runs.
  foreach(case IN ITEMS no_temporary_folder not_started caps isolated late_lines parallel no_reader stop)
    file(MAKE_DIRECTORY "${hostile_bin}/launcher_${case}.run")
    add_test(NAME hostile_launcher_${case} COMMAND "${no_leftovers}" - -- "$<TARGET_FILE:hostile_launcher_test>"
                                                   ${case} "${hostile_bin}"
             WORKING_DIRECTORY "${hostile_bin}/launcher_${case}.run")
    set_tests_properties(hostile_launcher_${case} PROPERTIES TIMEOUT 60 LABELS hostile RESOURCE_LOCK "${row_locks}")
  endforeach()
endif()

# What a confined run could not do (confine-test.sh), a row a harm, each in
# a class of two beside par_valeur, which must still pass: write in the
# teacher's home or in the class's folder, change or delete a classmate's
# program, keep it busy so that it cannot start, print a secret from outside the class, reach a TCP or UDP
# listener on 127.0.0.1, start processes without end, take 8 GiB, trace,
# patch, kill or feed bytes to the checker, leave a process in a session of
# its own; and Landlock refused (no_landlock): said at the start, and
# --confine=require refuses. A hand-in whose source includes a secret from
# outside the class, or /dev/zero: the compiler quotes nor reads either.
if(par_valeur_native_posix AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(confined_bin "${hostile_bin}/confined")
  foreach(name IN ITEMS hostile listener no_landlock peak_rss)
    add_executable(confined_${name} "${CMAKE_CURRENT_SOURCE_DIR}/confined/${name}.c")
    set_target_properties(confined_${name} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY
                                                      "$<1:${confined_bin}>")
  endforeach()
  foreach(row IN ITEMS write_home write_class replace busy delete read tcp udp netns forks alloc ptrace kill pipe
                       setsid no_landlock require_refused build_secret build_zero)
    add_test(NAME confine_${row}
             COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/confine-test.sh" ${row} "${confined_bin}"
                     "$<TARGET_FILE:par_valeur_tests>" "$<TARGET_FILE:par_valeur>")
    set_tests_properties(confine_${row} PROPERTIES TIMEOUT 120 LABELS hostile SKIP_RETURN_CODE 77)
  endforeach()
  # The sanitizers reserve terabytes of address space: a sanitized tree's
  # runs have no memory bound, and its row says so.
  if(PAR_VALEUR_SANITIZE OR PAR_VALEUR_SANITIZE_THREADS)
    set_tests_properties(confine_alloc PROPERTIES ENVIRONMENT CONFINE_TEST_SANITIZED=1)
  endif()
endif()

# Under the 64-bit Wine (the 32-bit one is slow: no rows there): an
# endless loop that writes is stopped, where reading it once held the
# checker for ever; names of any script, alone and in a folder, reach
# every open and CreateProcessW whole.
if(par_valeur_on_wine AND CMAKE_SIZEOF_VOID_P EQUAL 8)
  hostile_fixture(hv_flood_out)
  set(folder "${hostile_bin}/hv_flood_out.run")
  file(MAKE_DIRECTORY "${folder}")
  # Wine shows a program's command line as Windows writes it: Z:\work\...
  string(REPLACE "/" "." flood_pattern "^Z:${hostile_bin}/hv_flood_out[.]exe")
  add_test(NAME hostile_wine_flood
           COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 COUNT "Verdict: [^\n]*FAILS" TIMES 1
                   -- "${no_leftovers}" "${flood_pattern}" --own-tmpdir no --
                   ${hostile_checker} "--program=Z:${hostile_bin}/hv_flood_out.exe"
           WORKING_DIRECTORY "${folder}")
  hostile_fixture(hv_ok)
  hostile_fixture(hv_loops)
  set(accented "${hostile_bin}/Élève Dupont.exe")
  add_test(NAME hostile_wine_accented_name_setup COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:hostile_hv_ok>"
                                                         "${accented}")
  # A folder of names of any script, found by its scan: accents, letters
  # that the ANSI code page has not, and an endless loop.
  set(wide "${hostile_bin}/wide-names")
  add_test(NAME hostile_wine_wide_names_setup
           COMMAND "${CMAKE_COMMAND}" "-DFOLDER=${wide}" "-DCORRECT=$<TARGET_FILE:hostile_hv_ok>"
                   "-DLOOPS=$<TARGET_FILE:hostile_hv_loops>" -P "${CMAKE_CURRENT_SOURCE_DIR}/hostile/wide-names.cmake")
  # Wine reads the command line in the locale's encoding. A name given
  # alone: with accents, and with letters that the ANSI code page has not.
  foreach(case IN ITEMS "accented_name|${accented}" "wide_name|${wide}/Zoë 日本.exe")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 program)
    add_test(NAME hostile_wine_${name}
             COMMAND "${CMAKE_COMMAND}" -E env LANG=C.UTF-8 "${CMAKE_COMMAND}" ${expect} STATUS 0
                     COUNT "Verdict: [^\n]*passes" TIMES 1 -- ${hostile_checker} "--program=Z:${program}"
             WORKING_DIRECTORY "${hostile_bin}")
  endforeach()
  # The folder: each program judged, the loop after its limit (the
  # default: a shorter one would stop a correct program too under a busy
  # Wine), each line naming its program as it is, and the grade book
  # written where a name of that kind says.
  add_test(NAME hostile_wine_wide_names
           COMMAND "${CMAKE_COMMAND}" -E env LANG=C.UTF-8 "${CMAKE_COMMAND}" ${expect} STATUS 1
                   MATCH "(^|\n)passes +wide-names[/\\\\]Élève Dupont\\.exe\n\
FAILS +wide-names[/\\\\]hv_loops\\.exe +The program had not ended after [0-9]+ s and was stopped\\.\n\
passes +wide-names[/\\\\]Zoë 日本\\.exe\n"
                   MATCH "\nVerdict: 3 programs, 2 pass, 1 fails\\.\n"
                   FILE "${hostile_bin}/notes 日本.csv"
                   MATCH "\nwide-names[/\\\\]Élève Dupont\\.exe,,passes,20,0,"
                   MATCH "\nwide-names[/\\\\]Zoë 日本\\.exe,,passes,20,0,"
                   -- ${hostile_checker} --program=wide-names "--csv=notes 日本.csv"
           WORKING_DIRECTORY "${hostile_bin}")
  set_tests_properties(hostile_wine_flood hostile_wine_accented_name hostile_wine_wide_name hostile_wine_wide_names
                       PROPERTIES ${par_valeur_suite_properties} LABELS "hostile;windows")
  set_tests_properties(hostile_wine_accented_name_setup hostile_wine_wide_names_setup
                       PROPERTIES LABELS hostile)
  set_tests_properties(hostile_wine_accented_name_setup PROPERTIES FIXTURES_SETUP hostile_accented)
  set_tests_properties(hostile_wine_wide_names_setup PROPERTIES FIXTURES_SETUP hostile_wide_names)
  # Appended: the suite's properties already require Wine's server.
  set_property(TEST hostile_wine_accented_name APPEND PROPERTY FIXTURES_REQUIRED hostile_accented)
  set_property(TEST hostile_wine_wide_name hostile_wine_wide_names APPEND PROPERTY FIXTURES_REQUIRED hostile_wide_names)
endif()

# On Windows (and under the 64-bit Wine), each run starts with a restricted
# token at low integrity, in a folder labelled low: a class of three, one
# of which writes a file where it runs and reads it back, one in its TEMP
# and TMP, which must be the run's own, still passes, and
# the start line says what confines the runs and what does not, in each
# language; --confine=off starts them as before, and --confine=require
# refuses, the network being open. Wine keeps neither tokens nor labels:
# there, only that every run starts and the words.
if(WIN32 AND par_valeur_suite_runs AND NOT (par_valeur_on_wine AND CMAKE_SIZEOF_VOID_P EQUAL 4))
  hostile_fixture(hv_writes_work)
  hostile_fixture(hv_writes_temp)
  if(NOT TARGET hostile_hv_ok)
    hostile_fixture(hv_ok)
  endif()
  set(class "${hostile_bin}/low-integrity")
  file(MAKE_DIRECTORY "${class}")
  add_test(NAME hostile_low_integrity_setup
           COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:hostile_hv_ok>" "$<TARGET_FILE:hostile_hv_writes_work>"
                   "$<TARGET_FILE:hostile_hv_writes_temp>" "${class}/")
  set_tests_properties(hostile_low_integrity_setup PROPERTIES FIXTURES_SETUP hostile_low_integrity LABELS hostile)
  # A case: the checker's options (low_integrity_CASE_options), and what
  # expect.cmake is told (low_integrity_CASE).
  set(low_integrity_passes STATUS 0 MATCH "\nVerdict: 3 programs, 3 pass, 0 fail\\.\n")
  set(low_integrity_en_options "")
  set(low_integrity_en ${low_integrity_passes}
      START_LINE "^Runs bounded \\(Job Object\\): memory 512 MiB, 64 processes, "
      START_LINE " writes only in its own folder \\(low integrity\\)"
      START_LINE " the network and reading the user's files unconfined \\(low integrity stops neither\\)\\.$")
  set(low_integrity_fr_options --lang=fr)
  set(low_integrity_fr STATUS 0 MATCH "\nVerdict : 3 programmes, 3 passent, 0 échouent\\.\n"
      START_LINE "^Lancements bornés \\(Job Object\\) : mémoire 512 Mio, 64 processus, "
      START_LINE " écritures dans son seul dossier \\(intégrité basse\\)"
      START_LINE " réseau et lecture des fichiers de l'utilisateur non confinés \\(l'intégrité basse n'arrête ni l'un ni l'autre\\)\\.$")
  set(low_integrity_off_options --confine=off)
  set(low_integrity_off ${low_integrity_passes} START_LINE "^Runs not confined \\(--confine=off\\): programs run with the user's rights\\.$")
  set(low_integrity_require_options --confine=require)
  set(low_integrity_require STATUS 2
      MATCH "(^|\n)par_valeur_tests: --confine=require: on Windows, the checker does not confine the network or the reading of files \\(a program at low integrity still reaches the network and reads the user's files\\)\n")
  # A run that holds a classmate's program open, shared with no one, does
  # not keep it from starting: the checker holds it first.
  hostile_fixture(hv_locks_classmate)
  set(busy "${hostile_bin}/busy-classmate")
  file(MAKE_DIRECTORY "${busy}")
  add_test(NAME hostile_holds_classmate_setup
           COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:hostile_hv_ok>" "$<TARGET_FILE:hostile_hv_locks_classmate>"
                   "${busy}/")
  set_tests_properties(hostile_holds_classmate_setup PROPERTIES FIXTURES_SETUP hostile_holds_classmate LABELS hostile)
  add_test(NAME hostile_holds_classmate
           COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 MATCH "(^|\n)passes +busy-classmate[/\\\\]hv_ok\\.exe\n" --
                   ${par_valeur_suite_launcher} "$<TARGET_FILE:par_valeur_tests>" --lang=en --program=busy-classmate
           WORKING_DIRECTORY "${hostile_bin}")
  set_tests_properties(hostile_holds_classmate PROPERTIES ${par_valeur_suite_properties} LABELS "hostile;windows")
  set_property(TEST hostile_holds_classmate APPEND PROPERTY FIXTURES_REQUIRED hostile_holds_classmate)
  foreach(case IN ITEMS en fr off require)
    add_test(NAME hostile_low_integrity_${case}
             COMMAND "${CMAKE_COMMAND}" ${expect} ${low_integrity_${case}} -- ${par_valeur_suite_launcher}
                     "$<TARGET_FILE:par_valeur_tests>" ${low_integrity_${case}_options} --program=low-integrity
             WORKING_DIRECTORY "${hostile_bin}")
    set_tests_properties(hostile_low_integrity_${case} PROPERTIES ${par_valeur_suite_properties}
                                                                  LABELS "hostile;windows")
    set_property(TEST hostile_low_integrity_${case} APPEND PROPERTY FIXTURES_REQUIRED hostile_low_integrity)
  endforeach()
endif()
