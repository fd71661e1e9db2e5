# How the checker goes through a class (label engine): the files of a folder
# that are not programs left aside, each with its reason, without being
# opened (a FIFO, a link to a terminal) and without a verdict on the
# programs beside them; what keeps the checker itself from checking, told
# in one line with status 2 before any check; SIGTERM in the middle of a
# class; the same verdicts one run at a time as side by side.

if(NOT par_valeur_suite_runs OR NOT par_valeur_native_posix)
  return()
endif()

enable_language(C)
set(engine_dir "${CMAKE_CURRENT_SOURCE_DIR}/engine")
set(engine_work "${CMAKE_CURRENT_BINARY_DIR}/engine")
# Nothing left behind: no process of the class's programs, nothing in the
# TMPDIR given to the checker, the folder it ran in unchanged.
set(no_leftovers "${CMAKE_CURRENT_SOURCE_DIR}/no-leftovers.sh")
set(folder_checked "")
file(MAKE_DIRECTORY "${engine_work}")
add_executable(engine_loops "${engine_dir}/loops.c")
set_target_properties(engine_loops PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
# An object file, as `cc -c` leaves it.
add_library(engine_object OBJECT "${engine_dir}/object.c")

# kind|the file given for it|status|what the checker says of it[|the test's name]
set(rows
    "fifo||1|aside    class/hostile  a named pipe \\(FIFO\\), not a program"
    "tty||1|aside    class/hostile  a link to a device, not a program"
    "link||1|aside    class/hostile  a link to a folder, not a hand-in of its own"
    "arm||1|aside    class/hostile  built for AArch64 Linux[;] this machine runs "
    "script||1|aside    class/hostile  a script, not a compiled program"
    "copy|$<TARGET_OBJECTS:engine_object>|1|aside    class/hostile  an object file: build the program without -c")
find_program(PAR_VALEUR_MINGW_GCC x86_64-w64-mingw32-gcc)
if(PAR_VALEUR_MINGW_GCC)
  # What MSYS2 and Code::Blocks users copy beside their program.
  add_custom_command(OUTPUT "${engine_work}/library.dll"
                     COMMAND "${PAR_VALEUR_MINGW_GCC}" -shared -o "${engine_work}/library.dll" "${engine_dir}/object.c"
                     DEPENDS "${engine_dir}/object.c" VERBATIM)
  add_custom_target(engine_dll ALL DEPENDS "${engine_work}/library.dll")
  list(APPEND rows "copy|${engine_work}/library.dll|1|aside    class/hostile  a DLL, a library that programs load, not a program")
endif()
# A 64-byte ELF header of a shared object whose program headers would lie
# near 2^63 bytes into the file, 65535 of 65535 bytes each: read within the
# file's bytes, never past them, it is the shared library that it says it is.
list(APPEND rows "copy|${engine_dir}/far-program-headers.elf|1|aside    class/hostile  a shared library, not a program|far_program_headers")
set(n 0)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 kind)
  list(GET row 1 file)
  list(GET row 2 status)
  list(GET row 3 says)
  math(EXPR n "${n} + 1")
  set(name engine_aside_${kind})
  if(kind STREQUAL "copy")
    set(name engine_aside_${n})
  endif()
  # A row's own name, after what the checker says.
  list(LENGTH row fields)
  if(fields GREATER 4)
    list(GET row 4 own_name)
    set(name engine_aside_${own_name})
  endif()
  # The correct program beside it is still judged, and passes.
  add_test(NAME ${name}
           COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 LINES 3 MATCH "^passes   class/correct\n${says}[^\n]*\n"
                   MATCH "\nVerdict: 1 program, 1 passes, 0 fail; 1 file left aside.\n$" -- "${no_leftovers}"
                   "^${engine_work}/${name}/" -- "${engine_dir}/folder.sh" ${kind} "${engine_work}/${name}" "$<TARGET_FILE:par_valeur_tests>"
                   "$<TARGET_FILE:par_valeur>" ${file} --)
  set_tests_properties(${name} PROPERTIES ${par_valeur_suite_properties} TIMEOUT 60 LABELS engine)
  list(APPEND folder_checked ${name})
endforeach()

# The checker's own failures: a temporary folder that cannot be made, in a
# class; a CSV that cannot be written, told before any program is run.
add_test(NAME engine_no_temporary_folder
         COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${engine_work}/missing" "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1
                 MATCH "^par_valeur_tests: class/correct: the checker could not run its check: [^\n]*\n$" --
                 "${engine_dir}/folder.sh" none "${engine_work}/no_temporary_folder" "$<TARGET_FILE:par_valeur_tests>"
                 "$<TARGET_FILE:par_valeur>" --)
add_test(NAME engine_csv_unwritable
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1
                 MATCH "^par_valeur_tests: missing/class.csv: cannot be written\n$" -- "${engine_dir}/folder.sh" none
                 "${engine_work}/csv_unwritable" "$<TARGET_FILE:par_valeur_tests>" "$<TARGET_FILE:engine_loops>" --
                 --csv=missing/class.csv)
# Descriptors exhausted: the checker's, not the program's.
add_test(NAME engine_descriptors_exhausted
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1
                 MATCH "^par_valeur_tests: class/correct: the checker could not run its check: [^\n]*Too many open files\n$"
                 -- "${no_leftovers}" - -- sh -c "ulimit -n 8 && exec \"$0\" \"$@\"" "${engine_dir}/folder.sh" none
                 "${engine_work}/descriptors_exhausted" "$<TARGET_FILE:par_valeur_tests>" "$<TARGET_FILE:par_valeur>" --)
set_tests_properties(engine_no_temporary_folder engine_csv_unwritable engine_descriptors_exhausted PROPERTIES ${par_valeur_suite_properties}
                                                                                 TIMEOUT 60 LABELS engine)

# The grade book inside the class's folder: kept as it was by a checker that
# SIGPIPE ends, written anew by a whole run, and no student's file.
add_test(NAME engine_grade_book_in_the_folder
         COMMAND "${CMAKE_COMMAND}" ${expect} MATCH "^passes   class/a_correct\n== after head [^\n]*\nearlier grade book\n"
                 MATCH "\nVerdict: 2 programs, 1 passes, 1 fails\.\n== csv\n"
                 MATCH "\nclass/a_correct,,passes,20,0,," COUNT "aside" TIMES 0 --
                 "${engine_dir}/grade-book.sh" "${engine_work}/grade_book" "$<TARGET_FILE:par_valeur_tests>"
                 "$<TARGET_FILE:par_valeur>" "$<TARGET_FILE:class_waits_for_a_key>")
set_tests_properties(engine_grade_book_in_the_folder PROPERTIES ${par_valeur_suite_properties} TIMEOUT 60 LABELS engine)

# A correct program whose run on a silent input a busy machine held up past
# its time is run once more before it is said to wait, and passes; one
# that waits for a key waits again, and fails (class.cmake).
add_executable(engine_held_up_once "${engine_dir}/held_up_once.c")
target_include_directories(engine_held_up_once PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/hostile")
par_valeur_add_suite_run(engine_held_up_once PROGRAM "$<TARGET_FILE:engine_held_up_once>" LESSON LABEL engine
                         ARGS --lang=en EXPECT STATUS 0 MATCH "\nVerdict: [^\n]*held_up_once passes the 13 checks\.\n$")

# SIGTERM, or SIGHUP as when the terminal closes, once the first program
# is judged: the lines judged, how far it went, the total of those, their
# CSV, the signal's status, and the endless loop ended with the checker;
# last week's grade book left as it was, or, where there was none, none
# made.
foreach(entry IN ITEMS "sigterm|TERM|143|\n== csv asked for\nlast week's grade book\n== csv\n|"
                       "sighup|HUP|129|is left as it was|fresh")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 signal)
  list(GET entry 2 status)
  list(GET entry 3 book)
  list(GET entry 4 fresh)
  if(fresh)
    set(book COUNT "${book}" TIMES 0 MATCH "\n== csv asked for\n\\(none\\)\n== csv\n")
  else()
    set(book MATCH "${book}")
  endif()
  add_test(NAME engine_${name}
           COMMAND "${CMAKE_COMMAND}" ${expect} MATCH "^passes   [^\n]*/class/a1\n"
                   MATCH "\nInterrupted \\(SIG${signal}\\) after [1-5] of 6 programs.\nNot judged: [^\n]*class/b_loops[^\n]*\.\nVerdict: [1-5] programs?, [1-5] pass"
                   ${book}
                   MATCH "\n== csv\nstudent,ID,result,mark /20,faults,first reason,[^\n]*\n[^\n]*/class/a1,,passes,20,0,,"
                   MATCH "\n== status ${status}\n$" -- "${no_leftovers}" "^${engine_work}/${name}/" --
                   "${engine_dir}/interrupt.sh" "${engine_work}/${name}" "$<TARGET_FILE:par_valeur_tests>"
                   "$<TARGET_FILE:par_valeur>" "$<TARGET_FILE:engine_loops>" ${signal} ${fresh})
  set_tests_properties(engine_${name} PROPERTIES ${par_valeur_suite_properties} TIMEOUT 60 LABELS engine)
  list(APPEND folder_checked engine_${name})
endforeach()
list(APPEND folder_checked engine_descriptors_exhausted)
# SIGKILL, which the checker cannot see: the run of the endless loop ends
# with it all the same (Linux: the runs' parent-death signal).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_test(NAME engine_sigkill
           COMMAND "${CMAKE_COMMAND}" ${expect} MATCH "\n== status 137\n$" COUNT "left running" TIMES 0 --
                   "${engine_dir}/interrupt.sh" "${engine_work}/sigkill" "$<TARGET_FILE:par_valeur_tests>"
                   "$<TARGET_FILE:par_valeur>" "$<TARGET_FILE:engine_loops>" KILL)
  set_tests_properties(engine_sigkill PROPERTIES ${par_valeur_suite_properties} TIMEOUT 60 LABELS engine)
endif()

# no-leftovers.sh finds the folder that it runs in as it was: each test
# that it runs is given an empty one of its own, where no other test writes.
foreach(test IN LISTS folder_checked)
  file(MAKE_DIRECTORY "${engine_work}/${test}.run")
  set_tests_properties(${test} PROPERTIES WORKING_DIRECTORY "${engine_work}/${test}.run")
endforeach()

# One run at a time or side by side: the same verdict for each program.
# The class is checked both ways at once, by two tests, and a third
# compares what they saw.
foreach(jobs IN ITEMS 1 0)
  add_test(NAME engine_jobs_${jobs}
           COMMAND "${CMAKE_COMMAND}" -DCHECKER=$<TARGET_FILE:par_valeur_tests> "-DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/class/copies"
                   -DJOBS=${jobs} "-DSAW=${engine_work}/jobs_${jobs}.txt" -P "${engine_dir}/same-verdicts.cmake")
  # The class, with its program that waits for input: minutes on a busy
  # machine, which the time limit must not judge.
  set_tests_properties(engine_jobs_${jobs} PROPERTIES ${par_valeur_suite_properties} TIMEOUT 900 LABELS engine
                                                      FIXTURES_SETUP engine_jobs)
endforeach()
add_test(NAME engine_jobs_same_verdicts
         COMMAND "${CMAKE_COMMAND}" "-DCOMPARE=${engine_work}/jobs_1.txt;${engine_work}/jobs_0.txt" -P
                 "${engine_dir}/same-verdicts.cmake")
set_tests_properties(engine_jobs_same_verdicts PROPERTIES FIXTURES_REQUIRED engine_jobs LABELS engine)
