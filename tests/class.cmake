# The checker as learners and teachers use it (label checker): a class of
# students' programs in a folder (class/), correct ones written in other
# ways than main.cpp and wrong ones as students get them wrong, with a
# source file, which it builds, and a text file beside them; what it says of one program, in
# either language; its help; its refusals.

if(NOT par_valeur_suite_runs)
  return()
endif()

# name|verdict|what the class line says of it. A Windows stack does not move
# with the environment, so there the checker cannot tell typed-in addresses
# and lets them pass.
set(fake_verdict "FAILS|The addresses do not move when the stack moves")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  # Its addresses, typed in from a 64-bit run, are too long for a 32-bit one.
  set(fake_verdict "FAILS|The address of i, \"0x7ffc22660648\", is not written as a library writes a pointer")
elseif(WIN32)
  set(fake_verdict "passes|")
endif()
# An address printed for j or i that is not on the stack: a global's, or
# one typed in beside a real one. Where the stack moves with the environment
# and nothing else moves it (32-bit Linux under qemu-i386, which places
# nothing at random), the address stays put as the stack moves; elsewhere
# it is far from the other one (Linux places the program and the stack at
# random, apart; Windows' stack does not move). A 64-bit address typed in
# is too long for a 32-bit program.
set(off_the_stack "is [0-9]+ bytes from [ij]'s, [0-9a-fA-Fx]+: it is not on the stack")
set(typed_in_j "The address of j, 0x7ffe0d2c6ec8, stays the same when the stack moves")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(typed_in_j "The address of j, \"0x7ffe0d2c6ec8\", is not written as a library writes a pointer")
  if(NOT WIN32)
    set(off_the_stack "stays the same when the stack moves")
  endif()
elseif(WIN32)
  set(typed_in_j "i at 0x[0-9a-f]+ and j at 0x7ffe0d2c6ec8 are [0-9]+ bytes apart: one of the two is not on the stack\\.")
endif()
# Where the stack lies against the globals, below them or above them, is
# not the same on Windows and under the 32-bit Wine: there a finding names
# both addresses.
set(j_off_the_stack "The address of j, [0-9a-fA-Fx]+, ${off_the_stack}")
set(i_off_the_stack "The address of i, 0x[0-9a-f]+, ${off_the_stack}")
if(WIN32)
  set(j_off_the_stack "i at [0-9a-fA-Fx]+ and j at [0-9a-fA-Fx]+ are [0-9]+ bytes apart: one of the two is not on the stack\\.")
  set(i_off_the_stack "${j_off_the_stack}")
endif()
# A line wider than 80 columns; the rest of a detail's line past its label.
string(REPEAT "[^\n]" 81 too_wide)
string(REPEAT "[^\n]" 69 too_wide_detail)

# A crash by its name: a null pointer written through, and abort(), which
# ends a program by SIGABRT, on Windows with status 3.
set(crash "signal SIGSEGV \\([0-9]+\\)")
set(crash_fr "le signal SIGSEGV \\([0-9]+\\)")
set(abort_verdict "The program was ended by signal SIGABRT \\([0-9]+\\): abort: a failed assert or an uncaught exception\\.\n")
if(WIN32)
  set(crash "exception 0xC0000005")
  set(crash_fr "l'exception 0xC0000005")
  set(abort_verdict "The program ended with status 3. it must end with status 0\\.\n")
endif()
set(class
    "ok_cout_flush_member|passes|"
    "ok_int|passes|"
    "ok_newline_flush|passes|"
    "ok_printf|passes|"
    "ok_puts|passes|"
    "ok_puts_lines|passes|"
    "ok_std_printf|passes|"
    "ok_stringstream|passes|"
    "ok_sync_off|passes|"
    "ok_using_namespace|passes|"
    "ok_void_main_args|passes|"
    "accents|FAILS|Line 4 is not the expected one"
    "adds_two|FAILS|Line 4 is not the expected one"
    "by_reference|FAILS|j is i itself: both are at "
    "debug_on_stderr|FAILS|The program wrote on standard error"
    "decimal_addresses|FAILS|The address of i, \"[0-9]+\", is not written as a library writes a pointer"
    "extra_colon|FAILS|Line 2 is not the expected one"
    "line_on_stderr|FAILS|Line 4 is not the expected one"
    "fake_addresses|${fake_verdict}"
    "no_last_line_end|FAILS|Line 5 is not the expected one"
    "no_space|FAILS|Line 1 is not the expected one"
    "prints_its_arguments|FAILS|With the arguments \"5\": line 1 is not the expected one"
    "returns_one|FAILS|The program ended with status 1"
    "split_line|FAILS|Line 3 is not the expected one"
    "colon_unspaced|FAILS|Line 3 is not the expected one"
    "waits_for_a_key|FAILS|The program waits for input"
    "blank_line|FAILS|Line 3 is not the expected one"
    "no_break_space|FAILS|Line 3 is not the expected one"
    "crashes_without_arguments|FAILS|The program was ended by ${crash}: an invalid memory access\\.\n"
    "fails_an_assert|FAILS|${abort_verdict}"
    "casts_j_to_a_pointer|FAILS|The address of j, 0x4, cannot be a variable's: no system puts a variable in the first 64 KiB of memory\\.\n"
    "sample_address_for_j|FAILS|${typed_in_j}"
    "prints_i_through_a_global|FAILS|j must be a copy of i, at another address. but both are at "
    "static_copy_of_j|FAILS|${j_off_the_stack}"
    "global_i|FAILS|${i_off_the_stack}"
    "size_wraps_around|FAILS|The program ran out of memory: it was ended by an exception std::bad_alloc that nothing catches\\.\n")
# Not on Windows: there system() starts cmd, whose pause Wine's cmd does not
# answer as Windows's does.
if(NOT WIN32)
  list(APPEND class "system_pause|FAILS|The program wrote on standard error")
  # Windows bounds no file's size: there such a trace passes.
  list(APPEND class "writes_a_large_trace|FAILS|The program was ended by signal SIGXFSZ \\([0-9]+\\): a file that it wrote grew past the size that a run may write\\.\n")
endif()

enable_language(C)
# Under the 32-bit Wine, through qemu-i386, a null write reaches Windows as
# an illegal instruction (0xC000001D), not what Windows tells of it.
set(no_null_write FALSE)
if(par_valeur_on_wine AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(no_null_write TRUE)
endif()
set(copies "${CMAKE_CURRENT_BINARY_DIR}/class/copies")
file(MAKE_DIRECTORY "${copies}")
foreach(entry IN LISTS class)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 verdict)
  list(GET entry 2 reason)
  if(name STREQUAL "crashes_without_arguments" AND no_null_write)
    message(STATUS "par_valeur: under the 32-bit Wine, a null write is an illegal instruction, so the class's "
                   "crashes_without_arguments and its hints are left out")
    continue()
  endif()
  file(GLOB source "${CMAKE_CURRENT_SOURCE_DIR}/class/${name}.c*")
  add_executable(class_${name} "${source}")
  # The students' programs as they wrote them, whatever this build's
  # warnings, in one folder whatever the configuration (a generator
  # expression keeps a multi-config generator from adding its own).
  set_target_properties(class_${name} PROPERTIES OUTPUT_NAME ${name} RUNTIME_OUTPUT_DIRECTORY "$<1:${copies}>"
                                                 COMPILE_WARNING_AS_ERROR OFF)
  if(MINGW)
    target_link_options(class_${name} PRIVATE -static)
  endif()
  # <iostream> compiled once, for the programs that include it: the standard
  # headers do not depend on their order, so each is built as written.
  if(source MATCHES "\\.cpp$")
    file(STRINGS "${source}" includes_iostream REGEX "^#include <iostream>")
    if(includes_iostream)
      par_valeur_iostream_once(class_${name} class)
    endif()
  endif()
  # Each program a test of its own, so that they run side by side: its
  # verdict, and the first fault told, the one its class line gives.
  if(verdict STREQUAL "passes")
    set(expected STATUS 0 MATCH "\nVerdict: copies/${name} passes ")
  else()
    set(expected STATUS 1 MATCH "^Checking copies/${name} [^\n]*\nFAULT  ${reason}")
  endif()
  par_valeur_add_suite_run(class_${name} PROGRAM copies/${name} LESSON LABEL checker
                           WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class" ARGS --lang=en EXPECT ${expected})
endforeach()

# A class in a folder: a line a program and the total, the text file left
# aside and not counted, and the CSV grade book. A few of the programs
# above are copied there, with the two files. The source is built and
# checked with them; where there is no compiler (Wine), it is left aside.
set(folder "${CMAKE_CURRENT_BINARY_DIR}/class/folder")
file(MAKE_DIRECTORY "${folder}")
add_test(NAME checker_folder_setup
         COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:class_ok_int>" "$<TARGET_FILE:class_no_space>"
                 "$<TARGET_FILE:class_returns_one>" "${CMAKE_CURRENT_SOURCE_DIR}/class/by_reference.cpp"
                 "${CMAKE_CURRENT_SOURCE_DIR}/class/notes.txt" "${folder}")
set_tests_properties(checker_folder_setup PROPERTIES FIXTURES_SETUP checker_folder LABELS checker)
set(source_line "FAILS +folder[/\\\\]by_reference\\.cpp +j is i itself")
set(totals "4 programs, 1 passes, 3 fail. 1 file left aside")
if(WIN32)
  set(source_line "(${source_line}|aside +folder[/\\\\]by_reference\\.cpp +no compiler)")
  set(totals "(${totals}|3 programs, 1 passes, 2 fail. 2 files left aside)")
endif()
par_valeur_add_suite_run(
  checker_folder PROGRAM folder LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
  ARGS --lang=en --csv=folder.csv
  EXPECT STATUS 1 MATCH "(^|\n)FAILS +folder[/\\\\]no_space(\\.exe)? +Line 1 is not the expected one\\.\n"
         MATCH "\npasses +folder[/\\\\]ok_int(\\.exe)?\n"
         MATCH "\nFAILS +folder[/\\\\]returns_one(\\.exe)? +The program ended with status 1[^\n]*\n"
         MATCH "\n${source_line}[^\n]*\n" MATCH "\naside +folder[/\\\\]notes\\.txt" MATCH "\nVerdict: ${totals}\\.\n"
         FILE "${CMAKE_CURRENT_BINARY_DIR}/class/folder.csv"
         MATCH "\nstudent,ID,result,mark /20,faults,first reason,(the build,)?\"the transcript, on a pipe\",[^\n]*,time \\(s\\)\n"
         MATCH "\nfolder[/\\\\]no_space(\\.exe)?,,fails,12,1,Line 1 is not the expected one\\.,(not run,)?fails,[^\n]*\n"
         MATCH "\nfolder[/\\\\]ok_int(\\.exe)?,,passes,20,0,,(not run,)?passes,[^\n]*\n")
# Appended: the suite run already requires its own fixtures (Wine's server).
set_property(TEST checker_folder APPEND PROPERTY FIXTURES_REQUIRED checker_folder)

# The marks weigh kinds of faults, each once: waiting for a key and
# system("pause") the same habit, below the lesson's five lines; a teacher's
# weights and scale change them (a wrong weights file: below).
if(NOT WIN32)
  set(marks "${CMAKE_CURRENT_BINARY_DIR}/class/marks")
  file(MAKE_DIRECTORY "${marks}")
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/class/weights.txt" "# no key at the end, please\nconsole 0\r\n  status\t5\n\n")
  add_test(NAME checker_marks_setup
           COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:class_ok_int>" "$<TARGET_FILE:class_waits_for_a_key>"
                   "$<TARGET_FILE:class_system_pause>" "$<TARGET_FILE:class_debug_on_stderr>"
                   "$<TARGET_FILE:class_returns_one>" "$<TARGET_FILE:class_no_space>"
                   "$<TARGET_FILE:class_colon_unspaced>" "${marks}")
  set_tests_properties(checker_marks_setup PROPERTIES FIXTURES_SETUP checker_marks LABELS checker)
  par_valeur_add_suite_run(
    checker_marks PROGRAM marks LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
    ARGS --lang=en --csv=marks.csv
    EXPECT STATUS 1 MATCH "\nBy reason:\n  passes: 1 \\(marks/ok_int\\)\n  the five lines, byte for byte: 2 \\(marks/colon_unspaced, marks/no_space\\)\n"
           MATCH "\n  no wait for a key: 2 \\(marks/system_pause, marks/waits_for_a_key\\)\n"
           FILE "${CMAKE_CURRENT_BINARY_DIR}/class/marks.csv"
           MATCH "\nmarks/waits_for_a_key,,fails,19,1," MATCH "\nmarks/system_pause,,fails,19,1,"
           MATCH "\nmarks/debug_on_stderr,,fails,19,1," MATCH "\nmarks/returns_one,,fails,18,1,"
           MATCH "\nmarks/no_space,,fails,12,1," MATCH "\nmarks/colon_unspaced,,fails,12,1," MATCH "\nmarks/ok_int,,passes,20,0,")
  # 8 + 4 + 4 + 0 + 1 + 5 = 22: standard error costs 1 of 22, the status 5.
  par_valeur_add_suite_run(
    checker_marks_weighed PROGRAM marks LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
    ARGS --lang=fr --csv=marks-weighed.csv --weights=weights.txt --scale=10
    EXPECT STATUS 1 FILE "${CMAKE_CURRENT_BINARY_DIR}/class/marks-weighed.csv"
           MATCH "Résultat[;]Note /10[;]" MATCH "\nmarks/waits_for_a_key[;][;]échoue[;]10[;]1[;]" MATCH "\nmarks/system_pause[;][;]échoue[;]10[;]1[;]"
           MATCH "\nmarks/debug_on_stderr[;][;]échoue[;]9,55[;]1[;]" MATCH "\nmarks/returns_one[;][;]échoue[;]7,73[;]1[;]")
  set_property(TEST checker_marks checker_marks_weighed APPEND PROPERTY FIXTURES_REQUIRED checker_marks)
endif()
# A tree built for another Linux (32-bit, under qemu-user) builds the
# folder's source for that system too: its compiler, with its flags.
if(CMAKE_CROSSCOMPILING AND NOT WIN32)
  set(target_cxx "${CMAKE_CURRENT_BINARY_DIR}/class/target-c++")
  file(CONFIGURE OUTPUT "${target_cxx}" CONTENT "#!/bin/sh\nexec \"@CMAKE_CXX_COMPILER@\" @CMAKE_CXX_FLAGS@ \"$@\"\n" @ONLY)
  file(CHMOD "${target_cxx}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                         WORLD_EXECUTE)
  set_property(TEST checker_folder APPEND PROPERTY ENVIRONMENT "CXX=${target_cxx}")
endif()

# Names as a terminal must show them, not as they would act on it: a line
# end as \n, an escape as \x1b, and the CSV with the raw name, quoted; in
# the order a French reader sorts names, Eleve, élève, Zoé. (Windows has no
# such names.)
if(NOT WIN32)
  add_test(NAME checker_names_setup
           COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:class_ok_int>"
                   "-DFOLDER=${CMAKE_CURRENT_BINARY_DIR}/class/names" -P "${CMAKE_CURRENT_SOURCE_DIR}/class/names.cmake")
  set_tests_properties(checker_names_setup PROPERTIES FIXTURES_SETUP checker_names LABELS checker)
  par_valeur_add_suite_run(
    checker_names PROGRAM names LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
    ARGS --lang=en --csv=names.csv
    EXPECT STATUS 0
           MATCH "^passes +names/Eleve\npasses +names/élève\npasses +names/esc\\\\x1b.2Jape\npasses +names/line\\\\nend\npasses +names/Zoé\nBy reason:\n  passes: 5 \\([^\n]*\\)\nVerdict: 5 programs, 5 pass, 0 fail\\.\n"
           FILE "${CMAKE_CURRENT_BINARY_DIR}/class/names.csv" MATCH "\n\"names/line\nend\",,passes,20,0,")
  set_property(TEST checker_names APPEND PROPERTY FIXTURES_REQUIRED checker_names)
  set_property(TEST checker_names APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
endif()

# One program with one fault: the finding once, whole, with its hint and
# the verdict, in the language asked for; a pass says what the run showed.
# French is written with its accents where the locale's codeset is UTF-8,
# and where Windows writes into a pipe; in ASCII on any other locale.
par_valeur_add_suite_run(
  checker_one_fault_fr PROGRAM copies/no_space LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
  ARGS --lang=fr
  EXPECT STATUS 1 LINES 7 MATCH "^Vérification de copies/no_space \\(la leçon, fonc\\(long j\\)\\)
"
         MATCH "
DÉFAUT  La ligne 1 n'est pas celle attendue\\.
  attendu : \" adresse de i : [0-9a-fA-Fx]+\"
"
         MATCH "
  obtenu  : \"adresse de i : [0-9a-fA-Fx]+\"
             \\^
"
         MATCH "
  Piste : Cette ligne commence par une espace : dans le programme, le texte doit commencer par \" \"\\.
"
         MATCH "
Verdict : copies/no_space ÉCHOUE \\(1 défaut sur [0-9]+ vérifications\\)\\.
$")
set_property(TEST checker_one_fault_fr APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
if(NOT WIN32)
  # The same on the C locale: the same words without their accents, and no
  # byte outside ASCII (any of UTF-8's lead bytes).
  par_valeur_add_suite_run(
    checker_one_fault_fr_ascii PROGRAM copies/no_space LESSON LABEL checker
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class" ARGS --lang=fr
    EXPECT STATUS 1 LINES 7 MATCH "^Verification de copies/no_space \\(la lecon, fonc\\(long j\\)\\)\n"
           MATCH "\nDEFAUT  La ligne 1 n'est pas celle attendue\\.\n"
           MATCH "\nVerdict : copies/no_space ECHOUE \\(1 defaut sur [0-9]+ verifications\\)\\.\n$"
           COUNT "[é«’]" TIMES 0)
  set_property(TEST checker_one_fault_fr_ascii APPEND PROPERTY ENVIRONMENT LC_ALL=C)
endif()

# A run's memory is bounded, and its hint says how far, unless the runs
# are sanitized (the sanitizers reserve terabytes) or emulated (qemu-user
# is not bounded).
set(memory_bound "")
if(NOT PAR_VALEUR_SANITIZE AND (WIN32 OR NOT CMAKE_CROSSCOMPILING))
  set(memory_bound " Un lancement peut prendre 512 Mio de mémoire\\.")
endif()

# Hints that match the fault: fixture|language|what the finding says.
# Either spelling of the French where Windows may show either.
foreach(
  case IN
  ITEMS "blank_line|en|\n  Hint: An empty line comes before this one: the line before ends twice"
        "blank_line|fr|\n  Piste : Une ligne vide précède celle-ci"
        "no_break_space|en|\n  obtained: \"adresse de j\\\\xc2\\\\xa0: [^\n]*\n[^\n]*\n  Hint: This line holds a no-break space"
        "no_break_space|fr|\n  Piste : Cette ligne contient une espace insécable \\(\\\\xc2\\\\xa0 ci-dessus, U\\+00A0\\) là où une espace simple est attendue"
        "crashes_without_arguments|en|\n  Hint: A pointer that points nowhere[^\n]*Only when run without arguments: with one, the program ends normally"
        "crashes_without_arguments|fr|\nDÉFAUT  Le programme a été arrêté par ${crash_fr} : un accès mémoire invalide\\.\n[^\n]*Seulement quand il est lancé sans argument"
        "fails_an_assert|en|\n  Hint: [^\n]*abort\\(\\) ends a program when an assert fails"
        "size_wraps_around|fr|\nDÉFAUT  Le programme a manqué de mémoire : il a été arrêté par une exception std::bad_alloc que rien n'attrape\\.\n  Piste : Une taille mal calculée \\(un nombre négatif devenu non signé\\), ou une boucle qui alloue sans fin \\?${memory_bound}\n"
        "casts_j_to_a_pointer|en|\n  Hint: This is j's value, 4, cast to a pointer, not its address: print &j, not \\(int\\*\\)j or \\(void\\*\\)j\\.\n"
        "casts_j_to_a_pointer|fr|\nDÉFAUT  L'adresse de j, 0x4, ne peut pas être celle d'une variable : aucun système ne place de variable dans les 64 premiers Kio de la mémoire\\.\n  Piste : C'est la valeur de j, 4, convertie en pointeur, et non son adresse : affichez &j, et non \\(int\\*\\)j ou \\(void\\*\\)j\\.\n"
        "prints_i_through_a_global|en|\n  Hint: The address printed for j is i's: &i, printed in fonc through a global or a pointer\\? Print &j"
        "static_copy_of_j|fr|\nDÉFAUT  [^\n]*\n(  [^\n]*\n)*  Piste : Affichez &[ij][^\n]* : ni une adresse écrite dans le texte, ni celle d'une variable globale ou static \\(elles ne sont pas sur la pile\\)\\.\n")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 language)
  list(GET case 2 says)
  if(name STREQUAL "crashes_without_arguments" AND no_null_write)
    continue()
  endif()
  par_valeur_add_suite_run(
    checker_hint_${name}_${language} PROGRAM copies/${name} LESSON LABEL checker
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class" ARGS --lang=${language}
    EXPECT STATUS 1 MATCH "${says}")
  set_property(TEST checker_hint_${name}_${language} APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
endforeach()
par_valeur_add_suite_run(
  checker_one_fault_en PROGRAM copies/split_line LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
  ARGS --lang=en
  EXPECT STATUS 1 LINES 7 COUNT "\n  (expected|obtained): ${too_wide_detail}" TIMES 0
         MATCH "
FAULT  Line 3 is not the expected one\\.
  expected: \"adresse de j : [0-9a-fA-Fx]+ dans fonc\\(\\), valeur de j [^\n]*\"(\\.\\.\\.)?
"
         MATCH "
  Hint: This line is cut in two"
         MATCH "
Verdict: copies/split_line FAILS: 1 fault in [0-9]+ checks\\.
$")
par_valeur_add_suite_run(
  checker_by_reference_hint PROGRAM copies/by_reference LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
  ARGS --lang=en
  EXPECT STATUS 1 COUNT "
FAULT  " TIMES 1 MATCH "Hint: fonc takes long& j\\? That is the exercise: check it with --passing=by-reference")
par_valeur_add_suite_run(
  checker_pass PROGRAM copies/ok_printf LESSON LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
  ARGS --lang=en
  EXPECT STATUS 0 LINES 4
         MATCH "
  i is at [0-9a-fA-Fx]+, j at [0-9a-fA-Fx]+: two variables, [0-9]+ bytes apart\\.
"
         MATCH "
  j goes from 4 to 5 in fonc\\(\\). back in main\\(\\), i is still 4: j was a copy\\.
"
         MATCH "
Verdict: copies/ok_printf passes the [0-9]+ checks\\.
$")
# --strict holds a program to par_valeur's own promises: '\n' does not flush.
par_valeur_add_suite_run(
  checker_strict_one_write_per_line PROGRAM copies/ok_sync_off LABEL checker WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class"
  ARGS --lang=en
  EXPECT STATUS 1 MATCH "the 5 lines came in 1 write\\." MATCH "Hint: '\\\\n' does not flush the stream")

# Its help, in each language: the two levels, the exercise, a folder, the
# exit statuses; and the language taken from the environment as gettext
# reads it (LC_ALL, then LC_MESSAGES, then LANG), where Windows takes the
# user's display language instead.
set(checker ${par_valeur_suite_launcher} "$<TARGET_FILE:par_valeur_tests>" ${par_valeur_emulator_args})
add_test(NAME checker_help_en
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "^Usage: par_valeur_tests --program=PROGRAM"
                 MATCH "--strict  +also what par_valeur itself promises" MATCH "--passing=by-reference  +the exercise"
                 MATCH "a folder: each program in it" MATCH "Exit status: 0 when every program passes, 1 when one fails"
                 -- ${checker} --help --lang=en)
add_test(NAME checker_help_fr
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "^Utilisation : par_valeur_tests --program=PROGRAMME"
                 MATCH "--strict  +aussi ce que promet par_valeur" MATCH "--passing=by-reference  +l'exercice"
                 MATCH "un dossier : chacun de ses programmes" MATCH "Code de retour : 0 si tous les programmes passent"
                 -- ${checker} -h --lang=fr)
set_tests_properties(checker_help_en checker_help_fr PROPERTIES ${par_valeur_suite_properties} LABELS checker)
# Within 80 columns, in both languages: on the C locale, where a character
# is a byte. It names --address-form, and the lesson's checks.
if(NOT WIN32)
  foreach(case IN ITEMS "en|--address-form=msvc  +with --strict|The lesson's checks, each with status 0"
                        "fr|--address-form=msvc  +avec --strict|Les verifications de la lecon, chacune avec le code 0")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 language)
    list(GET case 1 option)
    list(GET case 2 checks)
    add_test(NAME checker_help_width_${language}
             COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "\n  ${option}"
                     MATCH "\n${checks}" COUNT "${too_wide}" TIMES 0 -- ${checker} --help --lang=${language})
    set_tests_properties(checker_help_width_${language} PROPERTIES ${par_valeur_suite_properties} LABELS checker)
  endforeach()
endif()
if(NOT WIN32)
  foreach(case IN ITEMS "LANG=fr_FR.UTF-8|Utilisation" "LC_MESSAGES=fr_CA.UTF-8|Utilisation"
                        "LC_ALL=C;LANG=fr_FR.UTF-8|Usage" "LC_ALL=fr_BE;LANG=en_GB.UTF-8|Utilisation" "LANG=de_DE|Usage")
    string(REPLACE "|" ";" case "${case}")
    list(POP_BACK case word)
    string(MAKE_C_IDENTIFIER "${case}" name)
    add_test(NAME checker_language_${name}
             COMMAND "${CMAKE_COMMAND}" -E env --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG ${case}
                     "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "^${word} ?: par_valeur_tests" -- ${checker} --help)
    set_tests_properties(checker_language_${name} PROPERTIES ${par_valeur_suite_properties} LABELS checker)
  endforeach()
endif()

# Under Wine, on Windows' console: the French with its accents, which the
# checker writes there as UTF-16 whatever the console's code page. Under
# the 64-bit Wine only: under the 32-bit one, through qemu-i386, a program
# on a console hangs as it starts, often three times in a row.
if(par_valeur_on_wine AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  message(STATUS "par_valeur: under the 32-bit Wine, checker_console_fr is left out (a program on Wine's console "
                 "hangs there as it starts); the 64-bit Windows tree runs it")
elseif(par_valeur_on_wine)
  find_program(PAR_VALEUR_TMUX tmux)
  if(PAR_VALEUR_TMUX)
    add_test(NAME checker_console_fr
             COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/console-test.sh"
                     "^Vérification de copies.no_space \\(la leçon, fonc\\(long j\\)\\)$"
                     "^DÉFAUT  La ligne 1 n'est pas celle attendue\\.$"
                     "^Verdict : copies.no_space ÉCHOUE \\(1 défaut sur [0-9]+ vérifications\\)\\.$" -- ${checker}
                     --lang=fr --program=copies/no_space
             WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class")
    set_tests_properties(checker_console_fr PROPERTIES ${par_valeur_suite_properties} TIMEOUT 240 LABELS checker)
  else()
    message(STATUS "par_valeur: no tmux, so the checker's French on Wine's console is not tested")
  endif()
endif()

# Nothing to check: one line on standard error, status 2, nothing run.
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class/empty")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/class/bad-weights.txt" "console 1\nconsol 2\n")
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/class/no-weight.txt" "console\n")
foreach(case IN ITEMS "no_program||no program to check: give --program=PROGRAM"
                      "empty_folder|--program=empty|empty: no program in this folder"
                      "unknown_option|--progam=copies|unknown option '--progam=copies' \\(see --help\\)"
                      "header|--program=${CMAKE_CURRENT_SOURCE_DIR}/class/fonc.h|[^\n]*fonc\\.h: a header file: compile the sources that include it, then check the program"
                      # A value that its option does not take: told as such.
                      "jobs_zero|--jobs=0|--jobs takes a whole number of at least 1: 0"
                      "jobs_word|--jobs=four|--jobs takes a whole number of at least 1: four"
                      "run_limit|--run-limit=1.5|--run-limit takes a whole number of seconds, at least 1: 1\\.5"
                      "lang|--lang=de|--lang takes fr or en: de"
                      "only|--only=transcript-pipe,nope|--only takes identifiers of checks \\(see --list-checks\\): nope"
                      "scale|--scale=-20|--scale takes a whole number of at least 1: -20"
                      # A weights file's wrong line, named.
                      "weights_unknown|--weights=bad-weights.txt|bad-weights\\.txt:2: unknown criterion 'consol' \\(see --list-weights\\)"
                      "weights_missing|--weights=no-weight.txt|no-weight\\.txt:1: a weight is a number from 0 to 1000: "
                      # A 32-bit shared object whose second program header would lie at
                      # 2^32 + 52 bytes, where 32-bit arithmetic finds the interpreter's at 52.
                      "wrapping_program_headers|--program=${CMAKE_CURRENT_SOURCE_DIR}/engine/wrapping-program-headers.elf|[^\n]*wrapping-program-headers\\.elf: a shared library, not a program")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 arg)
  list(GET case 2 message)
  add_test(NAME checker_refuses_${name}
           COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1 MATCH "^par_valeur_tests: ${message}[^\n]*\n$"
                   -- ${checker} --lang=en ${arg}
           WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/class")
  set_tests_properties(checker_refuses_${name} PROPERTIES ${par_valeur_suite_properties} LABELS checker)
endforeach()

# The checker's own failure, here a temporary file that cannot be made: one
# line that names it, status 2, at once, and no verdict on the program.
if(NOT WIN32)
  add_test(NAME checker_own_failure
           COMMAND "${CMAKE_COMMAND}" -E env "TMPDIR=${CMAKE_CURRENT_BINARY_DIR}/class/missing"
                   "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1
                   MATCH "^par_valeur_tests: [^\n]+: the checker could not run its check: [^\n]*\n$"
                   -- ${checker} --lang=en "--program=$<TARGET_FILE:par_valeur>")
  set_tests_properties(checker_own_failure PROPERTIES ${par_valeur_suite_properties} TIMEOUT 60 LABELS checker)
endif()
