# A course platform's download (label platform): Moodle's "Download all
# submissions", a sub-folder a student named "Firstname Lastname_ID_assignsubmission_file_"
# (platform/class/), built by the checker with this machine's compiler and
# checked: a correct hand-in, a wrong one, one that does not compile, one
# in several files, one in a header, one in C in a sub-folder, one with no
# source and an empty one; the grade book read with Python's csv module and
# the JUnit report with its XML parser; vpl_evaluate.sh run as VPL runs it;
# no compiler, a compiler that hangs, names that a shell would break.

if(NOT par_valeur_suite_runs)
  return()
endif()

set(platform "${CMAKE_CURRENT_BINARY_DIR}/platform")
# Each test builds students' sources, a compiler a hand-in: on a machine
# busy with other builds, minutes.
set(platform_properties ${par_valeur_suite_properties} TIMEOUT 300)
# A build may take 600 s, not 60: on a machine busy with other builds a
# hand-in's compiler took more than a minute. The tests of the limit set
# their own.
set(checker ${par_valeur_suite_launcher} "$<TARGET_FILE:par_valeur_tests>" ${par_valeur_emulator_args}
            --build-limit=600)
# A copy, with what git cannot hold: an empty hand-in.
file(REMOVE_RECURSE "${platform}/class")
file(COPY platform/class DESTINATION "${platform}")
file(MAKE_DIRECTORY "${platform}/class/Garcia Inès_8901_assignsubmission_file_")

# No compiler at all: one line that says what was tried and how to set
# CXX, status 2. Windows looks for g++ and cl.exe, which Wine's PATH lacks.
set(no_compiler_env "${CMAKE_COMMAND}" -E env --unset=CXX --unset=CC)
set(tried "c\\+\\+, g\\+\\+, clang\\+\\+")
if(WIN32)
  set(tried "g\\+\\+, cl\\.exe")
else()
  file(MAKE_DIRECTORY "${platform}/empty-path")
  list(APPEND no_compiler_env "PATH=${platform}/empty-path")
endif()
add_test(NAME platform_no_compiler
         COMMAND ${no_compiler_env} "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1
                 MATCH "^par_valeur_tests: no compiler to build the sources: CXX and CC are unset, and none of ${tried} is on PATH. set CXX to a compiler \\([^\n]+\\)\n$"
                 -- ${checker} --program=class --lang=en
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_no_compiler PROPERTIES ${platform_properties} LABELS platform)
if(NOT WIN32)
  # An empty entry of PATH names no folder: the checker started in a folder
  # that holds a `c++` of anyone's still finds no compiler there.
  file(MAKE_DIRECTORY "${platform}/planted")
  file(WRITE "${platform}/planted/c++" "#!/bin/sh\nexit 0\n")
  file(CHMOD "${platform}/planted/c++" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  add_test(NAME platform_no_compiler_in_empty_path_entry
           COMMAND "${CMAKE_COMMAND}" -E env --unset=CXX --unset=CC "PATH=${platform}/empty-path:"
                   "${CMAKE_COMMAND}" ${expect} STATUS 2 LINES 1
                   MATCH "^par_valeur_tests: no compiler to build the sources: CXX and CC are unset, and none of ${tried} is on PATH. set CXX to a compiler \\([^\n]+\\)\n$"
                   -- ${checker} "--program=${platform}/class" --lang=en
           WORKING_DIRECTORY "${platform}/planted")
  set_tests_properties(platform_no_compiler_in_empty_path_entry PROPERTIES ${platform_properties}
                                                                           LABELS platform)
endif()

if(par_valeur_on_wine)
  # MinGW's g++ for Windows (g++.exe) is not on this machine: its MinGW
  # compilers are Linux programs, which a Windows process under Wine
  # cannot start. A stand-in compiler, a Windows program, takes its place,
  # so that the Windows checker's builds (the compiler started in each
  # hand-in's folder, its output read, killed with what it started after
  # the limit) are tested all the same; what g++ itself says is not.
  message(STATUS "par_valeur: no g++.exe that Wine runs here, so under Wine the platform folder is built by a "
                 "stand-in compiler (tests/platform/fake-compiler.cpp), not by g++")
  add_executable(par_valeur_fake_compiler platform/fake-compiler.cpp)
  if(MINGW)
    target_link_options(par_valeur_fake_compiler PRIVATE -static)
  endif()
  file(MAKE_DIRECTORY "${platform}/hangs/Lent Marc_1_assignsubmission_file_")
  file(WRITE "${platform}/hangs/Lent Marc_1_assignsubmission_file_/main.cpp" "// FAKE_COMPILER_HANGS\n")
  set(fake_env "${CMAKE_COMMAND}" -E env "CXX=${par_valeur_path_prefix}$<TARGET_FILE:par_valeur_fake_compiler>"
               "PAR_VALEUR_FAKE_PROGRAM=${par_valeur_path_prefix}$<TARGET_FILE:par_valeur>")
  add_test(NAME platform_class_windows
           COMMAND ${fake_env} "${CMAKE_COMMAND}" ${expect} STATUS 1
                   MATCH "^Compiler: [^\n]*par_valeur_fake_compiler\\.exe \\(from CXX\\)\n"
                   MATCH "\nFAILS    Bernard Léa  Does not compile: main\\.cpp:15:12: error: expected ';' before '}' token\n"
                   MATCH "\npasses   Dupont Élise\n" MATCH "\nFAILS    Garcia Inès  Nothing handed in\n"
                   MATCH "\npasses   Roux Chloé\n"
                   MATCH "\nFAILS    Petit Hugo  No C or C\\+\\+ source handed in, only excuses\\.txt\n"
                   MATCH "\nVerdict: 8 programs, [0-9]+ pass, [0-9]+ fail\\.\n$"
                   -- ${checker} --program=class --lang=en --csv=grades-windows.csv
           WORKING_DIRECTORY "${platform}")
  # A compiler that never ends is stopped at the build limit, and the class
  # goes on: 20 s, as the other hand-in's compiler starts under Wine, which
  # on a busy machine takes more than a second.
  add_test(NAME platform_compiler_hangs_windows
           COMMAND ${fake_env} "${CMAKE_COMMAND}" ${expect} STATUS 1
                   MATCH "\nFAILS    Lent Marc  The compiler did not finish in 20 s\n"
                   MATCH "\npasses   Dupont Élise\n"
                   -- ${checker} --program=hangs "--program=class/Dupont Élise_1234_assignsubmission_file_"
                      --build-limit=20 --lang=en
           WORKING_DIRECTORY "${platform}")
  # A compiler in a folder whose name the ANSI code page cannot write, as
  # under a user's own folder: CXX read as Windows keeps it.
  set(wide_compiler "${platform}/Compilé 日本/par_valeur_fake_compiler.exe")
  add_test(NAME platform_compiler_wide_path_windows_setup
           COMMAND "${CMAKE_COMMAND}" -E copy "$<TARGET_FILE:par_valeur_fake_compiler>" "${wide_compiler}")
  add_test(NAME platform_compiler_wide_path_windows
           COMMAND "${CMAKE_COMMAND}" -E env LANG=C.UTF-8 "CXX=${par_valeur_path_prefix}${wide_compiler}"
                   "PAR_VALEUR_FAKE_PROGRAM=${par_valeur_path_prefix}$<TARGET_FILE:par_valeur>"
                   "${CMAKE_COMMAND}" ${expect} STATUS 0
                   MATCH "^Compiler: [^\n]*/Compilé 日本/par_valeur_fake_compiler\\.exe \\(from CXX\\)\n"
                   MATCH "\nVerdict: Dupont Élise passes "
                   -- ${checker} "--program=class/Dupont Élise_1234_assignsubmission_file_" --lang=en
           WORKING_DIRECTORY "${platform}")
  set_tests_properties(platform_class_windows platform_compiler_hangs_windows platform_compiler_wide_path_windows
                       PROPERTIES ${platform_properties} LABELS platform)
  set_tests_properties(platform_compiler_wide_path_windows_setup
                       PROPERTIES FIXTURES_SETUP platform_wide_compiler LABELS platform)
  set_property(TEST platform_compiler_wide_path_windows APPEND PROPERTY FIXTURES_REQUIRED platform_wide_compiler)
  return()
endif()
if(NOT par_valeur_native_posix)
  message(STATUS "par_valeur: the platform folder is built and checked natively or under Wine only")
  return()
endif()

# Python 3 reads the grade book and the JUnit report (FindPython3 would
# take a second of every configure to say more of it).
find_program(PAR_VALEUR_PYTHON3 NAMES python3 python)
set(reports "${CMAKE_CURRENT_SOURCE_DIR}/platform/check-reports.py")

# The class in French, then in English: one line a student, named by the
# platform, the first error as the compiler wrote it; the grade book and
# the JUnit report beside it.
set(student_lines_fr
    "^Compilateur : [^\n]+ \\((trouvé dans PATH|donné par CXX)\\)\n"
    "\nÉCHOUE   Bernard Léa  Ne compile pas : main\\.cpp:15:12: (error|erreur): [^\n]+\n"
    "\npasse    Dupont Élise\n"
    "\nÉCHOUE   Garcia Inès  Rien n'a été rendu\n"
    "\npasse    Leroy Nina\n"
    "\nÉCHOUE   Martin Paul  La ligne 4 n'est pas celle attendue\\.\n"
    "\npasse    Moreau Tom\n"
    "\nÉCHOUE   Petit Hugo  Aucune source C ou C\\+\\+ rendue, seulement excuses\\.txt\n"
    "\npasse    Roux Chloé\n"
    "\nPar raison :\n  passent : 4 \\(Dupont Élise, Leroy Nina, Moreau Tom, Roux Chloé\\)\n"
    "\n  pas compilé \\(ne compile pas, rien rendu\\) : 3 \\(Bernard Léa, Garcia Inès, Petit Hugo\\)\n"
    "\n  les cinq lignes, à l'octet près : 1 \\(Martin Paul\\)\n"
    "\nVerdict : 8 programmes, 4 passent, 4 échouent\\.\n$")
set(matches "")
foreach(line IN LISTS student_lines_fr)
  list(APPEND matches MATCH "${line}")
endforeach()
# What each says is kept for the documents' test.
add_test(NAME platform_class_fr
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 LINES 14 ${matches} KEEP "${platform}-fr.txt"
                 -- ${checker} --program=class --lang=fr --csv=grades-fr.csv --junit=class.xml
         WORKING_DIRECTORY "${platform}")
add_test(NAME platform_class_en
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1
                 MATCH "\nFAILS    Bernard Léa  Does not compile: main\\.cpp:15:12: (error|erreur): [^\n]+\n"
                 MATCH "\nFAILS    Garcia Inès  Nothing handed in\n" MATCH "\nVerdict: 8 programs, 4 pass, 4 fail\\.\n$"
                 KEEP "${platform}-en.txt" -- ${checker} --program=class --lang=en --csv=grades-en.csv --jobs=2
         WORKING_DIRECTORY "${platform}")
# The documents show that class as the checker tells it, on a UTF-8 terminal.
add_test(NAME platform_class_documented
         COMMAND "${CMAKE_COMMAND}" "-DSAID=${platform}" "-DSOURCE_DIR=${par_valeur_SOURCE_DIR}" -P
                 "${CMAKE_CURRENT_SOURCE_DIR}/platform/documents-hold-class.cmake")
set_tests_properties(platform_class_documented PROPERTIES FIXTURES_REQUIRED "platform_fr;platform_en" LABELS platform)
set_tests_properties(platform_class_fr PROPERTIES FIXTURES_SETUP platform_fr)
set_tests_properties(platform_class_en PROPERTIES FIXTURES_SETUP platform_en)
set_tests_properties(platform_class_fr platform_class_en PROPERTIES ${platform_properties} LABELS platform)
set_property(TEST platform_class_fr platform_class_en APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
if(PAR_VALEUR_PYTHON3)
  add_test(NAME platform_gradebook_fr COMMAND "${PAR_VALEUR_PYTHON3}" "${reports}" csv grades-fr.csv fr
           WORKING_DIRECTORY "${platform}")
  add_test(NAME platform_gradebook_en COMMAND "${PAR_VALEUR_PYTHON3}" "${reports}" csv grades-en.csv en
           WORKING_DIRECTORY "${platform}")
  add_test(NAME platform_junit COMMAND "${PAR_VALEUR_PYTHON3}" "${reports}" junit class.xml fr
           WORKING_DIRECTORY "${platform}")
  set_tests_properties(platform_gradebook_fr platform_junit PROPERTIES FIXTURES_REQUIRED platform_fr LABELS platform)
  set_tests_properties(platform_gradebook_en PROPERTIES FIXTURES_REQUIRED platform_en LABELS platform)
else()
  message(STATUS "par_valeur: no python3, so the grade book and the JUnit report are written but not read back")
endif()

# One hand-in given alone: a folder named by the platform is one student,
# whatever it holds; a source is named by its file. Its build is one of its
# checks, as in the grade book.
add_test(NAME platform_one_hand_in
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0
                 MATCH "\nChecking Roux Chloé \\(the lesson, fonc\\(long j\\)\\)\n"
                 MATCH "\nVerdict: Roux Chloé passes the 14 checks\\.\n$"
                 -- ${checker} "--program=class/Roux Chloé_4567_assignsubmission_file_" --lang=en
         WORKING_DIRECTORY "${platform}")
add_test(NAME platform_one_source
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1
                 MATCH "\nFAULT  Does not compile: main\\.cpp:15:12: (error|erreur): "
                 -- ${checker} "--program=class/Bernard Léa_3456_assignsubmission_file_/main.cpp" --lang=en
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_one_hand_in platform_one_source PROPERTIES ${platform_properties} LABELS platform)
# A link to a folder, in a class, is left aside: its hand-in would be what
# it points to, here a classmate's, elsewhere the teacher's home.
add_test(NAME platform_linked_setup
         COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && cp -R \"$2\" \"$1/\" && ln -s \"$(basename \"$2\")\" \"$1/Zz Lien_9999_assignsubmission_file_\""
                 sh "${CMAKE_CURRENT_BINARY_DIR}/platform-linked" "${platform}/class/Roux Chloé_4567_assignsubmission_file_")
set_tests_properties(platform_linked_setup PROPERTIES FIXTURES_SETUP platform_linked LABELS platform)
add_test(NAME platform_linked
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "(^|\n)passes   Roux Chloé\n"
                 MATCH "\naside    platform-linked/Zz Lien_9999_assignsubmission_file_  a link to a folder, not a hand-in of its own\n"
                 MATCH "\nVerdict: 1 program, 1 passes, 0 fail; 1 file left aside\.\n$"
                 -- ${checker} --program=platform-linked --lang=en
         WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
set_tests_properties(platform_linked PROPERTIES ${platform_properties} LABELS platform FIXTURES_REQUIRED platform_linked)
set_property(TEST platform_linked APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
# A name that a spreadsheet would take for a formula is text in the grade book.
add_test(NAME platform_formula_setup
         COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && cp -R \"$2\" \"$1/=HYPERLINK(1) Zoe_7777_assignsubmission_file_\""
                 sh "${CMAKE_CURRENT_BINARY_DIR}/platform-formula" "${platform}/class/Roux Chloé_4567_assignsubmission_file_")
set_tests_properties(platform_formula_setup PROPERTIES FIXTURES_SETUP platform_formula LABELS platform)
add_test(NAME platform_formula
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 FILE "${CMAKE_CURRENT_BINARY_DIR}/platform-formula.csv"
                 MATCH "\n'=HYPERLINK\\(1\\) Zoe,'=HYPERLINK\\(1\\),Zoe,7777,[^\n]*,'=HYPERLINK\\(1\\) Zoe_7777_assignsubmission_file_\n"
                 -- ${checker} --program=platform-formula --csv=platform-formula.csv --lang=en
         WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
set_tests_properties(platform_formula PROPERTIES ${platform_properties} LABELS platform FIXTURES_REQUIRED platform_formula)
set_property(TEST platform_formula APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
# The checker writes names as they are on a UTF-8 locale only, as the
# accented one expected here; elsewhere without their accents.
set_property(TEST platform_one_hand_in APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)

# Names that a shell or a compiler's options would break, passed as they
# are: a hand-in named like an option, a source named like one, quotes.
set(names "${platform}/names")
file(REMOVE_RECURSE "${names}")
file(MAKE_DIRECTORY "${names}/-o" "${names}/O'Neil \"Jo\"_42_assignsubmission_file_")
file(COPY_FILE "${par_valeur_SOURCE_DIR}/main.cpp" "${names}/-o/-o.cpp" ONLY_IF_DIFFERENT)
file(COPY_FILE "${par_valeur_SOURCE_DIR}/main.cpp" "${names}/O'Neil \"Jo\"_42_assignsubmission_file_/it's \"mine\".cpp")
file(COPY_FILE "${par_valeur_SOURCE_DIR}/main.cpp" "${names}/$(touch pwned).cpp")
add_test(NAME platform_names_passed_as_they_are
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "\npasses   -o\n" MATCH "\npasses   O'Neil \"Jo\"\n"
                 MATCH "\npasses   names/\\$\\(touch pwned\\)\\.cpp\n" MATCH "\nVerdict: 3 programs, 3 pass, 0 fail\\.\n$"
                 ABSENT "${names}/pwned" -- ${checker} --program=names --lang=en
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_names_passed_as_they_are PROPERTIES ${platform_properties} LABELS platform)

# A compiler named by CXX that never ends, nor what it started: killed with
# all it started once the build's limit is over, and the hand-in fails for it.
# It writes its process IDs in TMPDIR, where a confined compiler may write.
file(MAKE_DIRECTORY "${platform}/hang-tmp")
add_test(NAME platform_compiler_hangs
         COMMAND "${CMAKE_COMMAND}" -E env "CXX=${CMAKE_CURRENT_SOURCE_DIR}/platform/hanging-compiler.sh"
                 "TMPDIR=${platform}/hang-tmp" "${CMAKE_COMMAND}" ${expect} STATUS 1
                 MATCH "^Compiler: [^\n]*hanging-compiler\\.sh \\(from CXX\\)\n"
                 MATCH "\nFAILS    Dupont Élise  The compiler did not finish in 1 s\n"
                 -- "${CMAKE_CURRENT_SOURCE_DIR}/platform/no-process-left.sh" "${platform}/hang-tmp/hang" ${checker}
                    "--program=class/Dupont Élise_1234_assignsubmission_file_" --program=names --lang=en --build-limit=1
         WORKING_DIRECTORY "${platform}")
# A compiler that writes far more than the checker keeps, warnings only, and
# builds: read to its end, the rest dropped, and the hand-in passes.
add_test(NAME platform_compiler_talks_a_lot
         COMMAND "${CMAKE_COMMAND}" -E env "CXX=${CMAKE_CURRENT_SOURCE_DIR}/platform/talkative-compiler.sh"
                 "PAR_VALEUR_REAL_CXX=${CMAKE_CXX_COMPILER}" "${CMAKE_COMMAND}" ${expect} STATUS 0
                 MATCH "\nVerdict: Dupont Élise passes the [0-9]+ checks\\.\n$"
                 -- ${checker} "--program=class/Dupont Élise_1234_assignsubmission_file_" --lang=en
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_compiler_talks_a_lot PROPERTIES ${platform_properties} LABELS platform)
set_property(TEST platform_compiler_talks_a_lot APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
# Ctrl-C while the compilers run: every compiler ends, with what it
# started; the class ends at once, naming what it did not judge, with
# SIGINT's status, and the grade book asked for, which held last week's,
# keeps it.
add_test(NAME platform_compiler_interrupted
         COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "CXX=${CMAKE_CURRENT_SOURCE_DIR}/platform/hanging-compiler.sh"
                 "${CMAKE_COMMAND}" ${expect} STATUS 130
                 MATCH "\nInterrupted \\(SIGINT\\) after 0 of 2 programs\\.\nNot judged: [^\n]*Dupont Élise, [^\n]*\\.\n"
                 MATCH "\nThe programs judged are in interrupted\\.interrupted\\.csv; interrupted\\.csv is left as it was\\.\n$"
                 -- sh -c "echo \"last week's grade book\" >interrupted.csv && exec \"$0\" \"$@\""
                    "${CMAKE_CURRENT_SOURCE_DIR}/platform/no-process-left.sh" --interrupt "${platform}/interrupt"
                    ${checker} "--program=class/Dupont Élise_1234_assignsubmission_file_"
                    "--program=class/Roux Chloé_4567_assignsubmission_file_" --lang=en --csv=interrupted.csv
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_compiler_interrupted PROPERTIES ${platform_properties} LABELS platform)
add_test(NAME platform_compiler_missing
         COMMAND "${CMAKE_COMMAND}" -E env "CXX=${platform}/no-such-compiler" "${CMAKE_COMMAND}" ${expect} STATUS 2
                 LINES 1 MATCH "^par_valeur_tests: CXX=[^\n]*/no-such-compiler: no such compiler. set CXX to a compiler's path, or unset it\n$"
                 -- ${checker} --program=class --lang=en
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_compiler_hangs platform_compiler_missing PROPERTIES ${platform_properties}
                                                                                  LABELS platform)
set_tests_properties(platform_compiler_hangs PROPERTIES TIMEOUT 60)
set_property(TEST platform_compiler_hangs APPEND PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)

# vpl_evaluate.sh, the script that the teachers' guides link to, run as VPL runs it,
# on a correct and on a wrong hand-in: the comments, then the grade on the
# activity's scale (0 to 10 where it is unset).
set(vpl_run "${CMAKE_CURRENT_SOURCE_DIR}/platform/vpl-run.sh" "$<TARGET_FILE:par_valeur_tests>"
            "${par_valeur_SOURCE_DIR}/checker/vpl_evaluate.sh")
add_test(NAME platform_vpl_correct
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 LINES 2
                 MATCH "^Comment :=>>Toutes les vérifications passent \\([0-9]+\\)\\.\nGrade :=>> 10\\.00\n$"
                 -- ${vpl_run} "${par_valeur_SOURCE_DIR}/main.cpp" "${platform}/vpl-correct" fr_FR.UTF-8)
add_test(NAME platform_vpl_wrong
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0
                 MATCH "^<\\|--\n-Line 4 is not the expected one\\.\n>  expected: \" dans fonc\\(\\), valeur de j apres increment : 5\"\n"
                 MATCH "\n--\\|>\nComment :=>>3 checks pass out of 14\\.\nGrade :=>> 12\\.40\n$"
                 -- ${vpl_run} "${platform}/class/Martin Paul_2345_assignsubmission_file_/main.cpp" "${platform}/vpl-wrong"
                    en 1 20)
add_test(NAME platform_vpl_does_not_compile
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0
                 MATCH "^<\\|--\n-Ne compile pas : main\\.cpp:15:12: (error|erreur): [^\n]+\n--\\|>\n"
                 MATCH "\nGrade :=>> 0\\.00\n$"
                 -- ${vpl_run} "${platform}/class/Bernard Léa_3456_assignsubmission_file_/main.cpp" "${platform}/vpl-build"
                    fr)
# A hand-in of several files, as VPL names them, one a line: a header,
# which the compiler finds, and a name with a space; a hand-in without a
# source is nothing handed in.
add_test(NAME platform_vpl_several_files
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 LINES 2
                 MATCH "^Comment :=>>Toutes les vérifications passent \\([0-9]+\\)\\.\nGrade :=>> 10\\.00\n$"
                 -- ${vpl_run} "${platform}/class/Roux Chloé_4567_assignsubmission_file_" "${platform}/vpl-several" fr)
add_test(NAME platform_vpl_nothing_handed_in
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0
                 MATCH "^<\\|--\n-Rien n'a été rendu\n--\\|>\nComment :=>>0 vérification passe sur 1\\.\nGrade :=>> 0\\.00\n$"
                 -- ${vpl_run} "${platform}/class/Petit Hugo_7890_assignsubmission_file_" "${platform}/vpl-nothing" fr)
set_tests_properties(platform_vpl_correct platform_vpl_wrong platform_vpl_does_not_compile platform_vpl_several_files
                     platform_vpl_nothing_handed_in PROPERTIES ${platform_properties} LABELS platform)
# VPL's comments in French, with the accents that the checker writes on a UTF-8 locale only.
set_property(TEST platform_vpl_correct platform_vpl_several_files platform_vpl_nothing_handed_in APPEND
             PROPERTY ENVIRONMENT LC_ALL=C.UTF-8)
add_test(NAME platform_documents_give_the_vpl_script
         COMMAND "${CMAKE_COMMAND}" "-DSCRIPT=${par_valeur_SOURCE_DIR}/checker/vpl_evaluate.sh"
                 "-DDOCUMENTS=${par_valeur_SOURCE_DIR}/docs/teachers.md;${par_valeur_SOURCE_DIR}/docs/enseignants.md"
                 -P "${CMAKE_CURRENT_SOURCE_DIR}/platform/documents-hold-script.cmake")
set_tests_properties(platform_documents_give_the_vpl_script PROPERTIES LABELS "platform;docs")

# The help names what a teacher of a platform needs.
add_test(NAME platform_help
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 0 MATCH "a C or C\\+\\+ source, or a course platform's folder"
                 MATCH "\n  --junit=FILE  +also write the results in FILE as JUnit XML\n" MATCH "\n  --vpl  +print what Moodle's VPL reads"
                 MATCH "\n  --jobs=N  +N builds and runs at a time" MATCH "\n  --run-limit=SECONDS  +stop a run" -- ${checker} --help --lang=en)
set_tests_properties(platform_help PROPERTIES ${platform_properties} LABELS platform)

# A class of Moodle's download as a teacher keeps it (platform/moodle/):
# the download in folders of groups TD1 and TD2, and TD3's flat download
# (files named "Name_ID_assignsubmission_file_main.cpp"), each student's
# online text beside their files. Each verdict was decided from the
# sources, before any run:
#   TD1  Camille Lefèvre  passes; her online text beside, one student, one row
#        Hugo Fabre       a main in fonc.cpp too: does not link, the two files named
#        Inès Garnier     passes, from her own src/ and include/ (not groups)
#   TD2  Lucas Perrin     C++20 (std::integral auto): does not compile in the
#                         compiler's default, with a hint that names C++20
#        Anne Sophie ROUSSEL  5,000,000 lines after the five: the cap, told as a cap;
#                         her given names two words, her surname in capitals
#        Théo Blanc       std::cin >> i before its lines: i is 0, and the hint
#                         says it reads, not that it keeps a console open
#   TD3  Zoé Martin       passes, from three files and an online text, flat
#        Adam Nicolas     forgot the increment: line 4
# The builds take neither CXXFLAGS nor CFLAGS from the one who runs the tests.
set(moodle "${platform}/moodle")
file(REMOVE_RECURSE "${moodle}")
file(COPY platform/moodle DESTINATION "${platform}")
set(moodle_unset "CXXFLAGS=unset:;CFLAGS=unset:;CXX=unset:;CC=unset:")
set(moodle_lines_fr
    "^Compilateur : [^\n]+ \\(trouvé dans PATH\\)\n"
    "\nGroupes : TD1 \\(3 élèves\\), TD2 \\(3 élèves\\), TD3 \\(2 élèves\\)\n"
    "\npasse    Camille Lefèvre\n"
    "\nÉCHOUE   Hugo Fabre  Ne se lie pas : deux fonctions main, dans fonc\\.cpp et dans main\\.cpp\n"
    "\npasse    Inès Garnier\n"
    "\nÉCHOUE   Lucas Perrin  Ne compile pas : main\\.cpp:[0-9]+:[0-9]+: (error|erreur): [^\n]+\n"
    "\nÉCHOUE   Anne Sophie ROUSSEL  Le programme a écrit plus de 64 Kio sur la sortie standard et a été arrêté : une boucle sans fin \\?\n"
    "\nÉCHOUE   Théo Blanc  La ligne 2 n'est pas celle attendue\\.\n"
    "\nÉCHOUE   Adam Nicolas  La ligne 4 n'est pas celle attendue\\.\n"
    "\npasse    Zoé Martin\n"
    "\nPar raison :\n  passent : 3 \\(Camille Lefèvre, Inès Garnier, Zoé Martin\\)\n"
    "\n  pas compilé \\(ne compile pas, rien rendu\\) : 2 \\(Hugo Fabre, Lucas Perrin\\)\n"
    "\n  les cinq lignes, à l'octet près : 3 \\(Anne Sophie ROUSSEL, Théo Blanc, Adam Nicolas\\)\n"
    "\nVerdict : 8 programmes, 3 passent, 5 échouent\\.\n$")
set(matches "")
foreach(line IN LISTS moodle_lines_fr)
  list(APPEND matches MATCH "${line}")
endforeach()
add_test(NAME platform_moodle_fr
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 LINES 15 ${matches} COUNT "/tmp/" TIMES 0
                 -- ${checker} --program=moodle --lang=fr --csv=moodle-fr.csv --junit=moodle.xml
         WORKING_DIRECTORY "${platform}")
add_test(NAME platform_moodle_en
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 LINES 15
                 MATCH "\nGroups: TD1 \\(3 students\\), TD2 \\(3 students\\), TD3 \\(2 students\\)\n"
                 MATCH "\nFAILS    Hugo Fabre  Does not link: two functions main, in fonc\\.cpp and in main\\.cpp\n"
                 MATCH "\nVerdict: 8 programs, 3 pass, 5 fail\\.\n$"
                 -- ${checker} --program=moodle --lang=en --csv=moodle-en.csv --jobs=2
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_moodle_fr PROPERTIES FIXTURES_SETUP platform_moodle_fr)
set_tests_properties(platform_moodle_en PROPERTIES FIXTURES_SETUP platform_moodle_en)
set_tests_properties(platform_moodle_fr platform_moodle_en PROPERTIES ${platform_properties} LABELS platform
                     ENVIRONMENT LC_ALL=C.UTF-8 ENVIRONMENT_MODIFICATION "${moodle_unset}")
if(PAR_VALEUR_PYTHON3)
  add_test(NAME platform_moodle_gradebook_fr COMMAND "${PAR_VALEUR_PYTHON3}" "${reports}" moodle-csv moodle-fr.csv fr
           WORKING_DIRECTORY "${platform}")
  add_test(NAME platform_moodle_gradebook_en COMMAND "${PAR_VALEUR_PYTHON3}" "${reports}" moodle-csv moodle-en.csv en
           WORKING_DIRECTORY "${platform}")
  add_test(NAME platform_moodle_junit COMMAND "${PAR_VALEUR_PYTHON3}" "${reports}" moodle-junit moodle.xml fr
           WORKING_DIRECTORY "${platform}")
  set_tests_properties(platform_moodle_gradebook_fr platform_moodle_junit PROPERTIES FIXTURES_REQUIRED platform_moodle_fr
                                                                                     LABELS platform)
  set_tests_properties(platform_moodle_gradebook_en PROPERTIES FIXTURES_REQUIRED platform_moodle_en LABELS platform)
endif()

# The flat download given as the class's folder: its header and online
# texts are parts of their students', not files left aside.
add_test(NAME platform_moodle_flat
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 LINES 7 MATCH "\npasses   Zoé Martin\n"
                 MATCH "\nFAILS    Adam Nicolas  Line 4 is not the expected one\\.\n"
                 MATCH "\nVerdict: 2 programs, 1 passes, 1 fails\\.\n$" -- ${checker} --program=moodle/TD3 --lang=en
         WORKING_DIRECTORY "${platform}")

# The course's standard and flags, each way that make and CMake take them,
# on the C++20 hand-in: it passes, and the first line says how it was built.
# A case: its name, its environment ("-" for none), what it passes the checker, its status, what it says.
set(lucas "--program=moodle/TD2/Lucas Perrin_20004_assignsubmission_file_")
set(moodle_standard_cases
    "std|-|--std=c++20|0|^Compiler: [^\n]+ \\(found on PATH\\), standard C\\+\\+20 \\(--std=c\\+\\+20\\)\n"
    "cxxflags|CXXFLAGS=-std=c++20|-|0|^Compiler: [^\n]+ \\(found on PATH\\), CXXFLAGS: -std=c\\+\\+20\n"
    "cxxflags_quoted|CXXFLAGS='-std=c++20' \"-DNOTE=two words\"|-|0|, CXXFLAGS: -std=c\\+\\+20 -DNOTE=two words\n"
    "cxx_words|CXX=c++ -std=c++20|-|0|^Compiler: [^\n]+/c\\+\\+ -std=c\\+\\+20 \\(from CXX\\)\n"
    "default|-|-|1|\n  Hint: The compiler says that these sources need C\\+\\+20: check them with --std=c\\+\\+20 \\(or CXXFLAGS=-std=c\\+\\+20\\)\\.\n"
    "cxxflags_expanded|CXXFLAGS=-O2 $(pkg-config --cflags gtk4)|-|2|^par_valeur_tests: CXXFLAGS=-O2 \\$\\(pkg-config --cflags gtk4\\): a shell would expand or run \\$ there. the checker starts the compiler without one"
    "cflags_globbed|CFLAGS=-I*/include|-|2|^par_valeur_tests: CFLAGS=-I\\*/include: a shell would expand or run \\* there"
    "std_unknown|-|--std=c++21|2|^par_valeur_tests: --std takes a standard of C or C\\+\\+ \\(c11, c17, c\\+\\+17, c\\+\\+20, \\.\\.\\.\\): c\\+\\+21")
foreach(case IN LISTS moodle_standard_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 environment)
  list(GET fields 2 option)
  list(GET fields 3 status)
  list(GET fields 4 said)
  set(env_command "${CMAKE_COMMAND}" -E env)
  if(NOT environment STREQUAL "-")
    list(APPEND env_command "${environment}")
  endif()
  set(options "")
  if(NOT option STREQUAL "-")
    set(options "${option}")
  endif()
  add_test(NAME platform_moodle_standard_${name}
           COMMAND ${env_command} "${CMAKE_COMMAND}" ${expect} STATUS ${status} MATCH "${said}"
                   -- ${checker} "${lucas}" ${options} --lang=en
           WORKING_DIRECTORY "${platform}")
  set_tests_properties(platform_moodle_standard_${name} PROPERTIES ${platform_properties} LABELS platform
                       ENVIRONMENT_MODIFICATION "${moodle_unset}")
endforeach()

# Alone, each of the hand-ins that a message is about shows it whole.
add_test(NAME platform_moodle_reads_before_its_lines
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1
                 MATCH "\n  Hint: It waits before writing its five lines: does it read something \\(std::cin >> i, scanf\\)\\?"
                 COUNT "keep the console open" TIMES 0
                 -- ${checker} "--program=moodle/TD2/Théo Blanc_20006_assignsubmission_file_" --lang=en
         WORKING_DIRECTORY "${platform}")
add_test(NAME platform_moodle_floods
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1 LINES 4
                 MATCH "\nFAULT  The program wrote more than 64 KiB on standard output and was stopped: an endless loop\\?\n"
                 COUNT " lines. the transcript has 5" TIMES 0
                 -- ${checker} "--program=moodle/TD2/Anne Sophie ROUSSEL_20005_assignsubmission_file_" --lang=en
         WORKING_DIRECTORY "${platform}")
add_test(NAME platform_moodle_two_mains
         COMMAND "${CMAKE_COMMAND}" ${expect} STATUS 1
                 MATCH "\nFAULT  Does not link: two functions main, in fonc\\.cpp and in main\\.cpp\n  Hint: A program has one main"
                 COUNT "\\.o" TIMES 0
                 -- ${checker} "--program=moodle/TD1/Hugo Fabre_20002_assignsubmission_file_" --lang=en
         WORKING_DIRECTORY "${platform}")
set_tests_properties(platform_moodle_flat platform_moodle_reads_before_its_lines platform_moodle_floods
                     platform_moodle_two_mains PROPERTIES ${platform_properties} LABELS platform
                     ENVIRONMENT LC_ALL=C.UTF-8 ENVIRONMENT_MODIFICATION "${moodle_unset}")
