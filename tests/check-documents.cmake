# Checks what the documents say against the files and the programs that
# they quote, so that the two cannot drift apart:
#
#   cmake -DSOURCE_DIR=... -DPROGRAM=par_valeur [-DCHECKER=par_valeur_tests] [-DCXX=c++]
#         -P check-documents.cmake
#
# README.md and LISEZMOI.md show the program's transcript as a run of
# PROGRAM writes it, addresses aside; give the debugger walkthrough's
# commands as tests/debugger-commands.txt holds them, in one block, whose
# breakpoint is main.cpp's call of fonc; show in the walkthrough's
# transcript main.cpp's lines as they are, at their numbers; and show what
# CHECKER says, in the document's language, of PROGRAM checked as the
# exercise that it is not; and show as the output of each of their small
# programs what CXX builds of it writes. No document names a file of the
# tree that is not there, nor writes a release's version by hand where the build gives
# it (par_valeur-X.Y.Z). LISEZMOI keeps French typography.

file(READ "${SOURCE_DIR}/tests/debugger-commands.txt" commands)
set(failures "")

# The transcript with each address made ADDRESS, as a code block shows it.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE transcript)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with status ${status}")
endif()
string(REGEX REPLACE ": 0x[0-9a-f]+" ": ADDRESS" transcript "${transcript}")
# The block of `text` that starts with `first`, up to its closing ```, or "".
function(code_block variable text first)
  string(FIND "${text}" "${first}" start)
  if(start EQUAL -1)
    set(${variable} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "\n```" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${variable} "${text}\n" PARENT_SCOPE)
endfunction()

# The small programs of `document`: each ```cpp block that holds a main is
# a program, and the next block, an ```output one, is what it writes; a
# ```cpp block of one line, the first line of a function, is the program
# before it with that line in place of the function's. Other ```cpp blocks
# are pieces, neither built nor run. Each program is written into
# `programs_dir`, its output block beside it, and named in `programs`.
set(programs_dir "${CMAKE_CURRENT_BINARY_DIR}/document-programs")
file(REMOVE_RECURSE "${programs_dir}")
set(programs "")
function(find_programs document text)
  set(program "")
  set(due "")
  set(count 0)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n```" start)
    if(start EQUAL -1)
      break()
    endif()
    math(EXPR start "${start} + 4")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "\n" end)
    string(SUBSTRING "${text}" 0 ${end} kind)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    # No block holds a backtick: the block ends at the next one.
    string(FIND "${text}" "```" end)
    string(SUBSTRING "${text}" 0 ${end} block)
    math(EXPR end "${end} + 3")
    string(SUBSTRING "${text}" ${end} -1 text)
    set(source "")
    if(kind STREQUAL "cpp" AND block MATCHES "\nint main\\(")
      set(program "${block}")
      set(source "${block}")
    elseif(kind STREQUAL "cpp" AND block MATCHES "^([a-z][^\n(]*\\()[^\n]*\n$")
      set(head "${CMAKE_MATCH_1}")
      string(FIND "${program}" "\n${head}" at)
      if(program STREQUAL "" OR at EQUAL -1)
        string(APPEND failures "${document}: its line ${block}is the first line of no function of the program before it\n")
      else()
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${program}" 0 ${at} before)
        string(SUBSTRING "${program}" ${at} -1 after)
        string(FIND "${after}" "\n" end)
        string(SUBSTRING "${after}" ${end} -1 after)
        string(REGEX REPLACE "\n$" "" block "${block}")
        set(source "${before}${block}${after}")
      endif()
    elseif(kind STREQUAL "output")
      if(due STREQUAL "")
        string(APPEND failures "${document}: a block ```output that follows no program:\n${block}")
      else()
        file(WRITE "${programs_dir}/${due}.output" "${block}")
      endif()
      set(due "")
    endif()
    if(NOT source STREQUAL "")
      if(NOT due STREQUAL "")
        string(APPEND failures "${document}: its program ${due} has no block ```output after it\n")
      endif()
      math(EXPR count "${count} + 1")
      set(due "${document}-${count}.cpp")
      file(WRITE "${programs_dir}/${due}" "${source}")
      list(APPEND programs "${due}")
    endif()
  endwhile()
  if(NOT due STREQUAL "")
    string(APPEND failures "${document}: its program ${due} has no block ```output after it\n")
  endif()
  set(failures "${failures}" PARENT_SCOPE)
  set(programs "${programs}" PARENT_SCOPE)
endfunction()

# main.cpp, one line a number: line_N.
file(READ "${SOURCE_DIR}/main.cpp" source)
set(number 0)
while(NOT source STREQUAL "")
  math(EXPR number "${number} + 1")
  string(FIND "${source}" "\n" end)
  string(SUBSTRING "${source}" 0 ${end} line_${number})
  string(REPLACE ";" "<semicolon>" line_${number} "${line_${number}}")
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${source}" ${end} -1 source)
endwhile()
# The breakpoint of the walkthrough: the call of fonc.
set(breakpoint 0)
if(commands MATCHES "^b main\\.cpp:([0-9]+)\n")
  set(breakpoint ${CMAKE_MATCH_1})
endif()
if(NOT "${line_${breakpoint}}" MATCHES "^    fonc\\(i\\)<semicolon>")
  string(APPEND failures "tests/debugger-commands.txt: its first line is not \"b main.cpp:N\", N the line of main.cpp's call fonc(i);\n")
endif()

# What the checker says of the program checked as the exercise, addresses aside.
set(checker_says "")
if(CHECKER)
  get_filename_component(folder "${PROGRAM}" DIRECTORY)
  get_filename_component(name "${PROGRAM}" NAME)
  foreach(language en fr)
    # French with its accents, as a UTF-8 terminal shows it.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${CHECKER}" "--program=${name}"
                            --passing=by-reference --lang=${language}
                    WORKING_DIRECTORY "${folder}" OUTPUT_VARIABLE says)
    string(REGEX REPLACE "0x[0-9a-f]+" "ADDRESS" says_${language} "${says}")
  endforeach()
endif()

foreach(document README.md LISEZMOI.md CONTRIBUTING.md)
  file(READ "${SOURCE_DIR}/${document}" text)
  # The files of the tree that it names, as a link or a path (brackets,
  # which CMake's lists take for their own, made blanks).
  string(REGEX REPLACE "[][]" " " scan "${text}")
  string(REGEX MATCHALL "\\([A-Za-z0-9_.-]+\\.(md|txt)[)#]|[^A-Za-z0-9_./-](tests|scripts|checker|cmake|bench|windows|\\.github|\\.ci)/[A-Za-z0-9_./-]*[A-Za-z0-9_]"
         named "${scan}")
  foreach(path IN LISTS named)
    string(REGEX MATCH "[A-Za-z0-9_.][A-Za-z0-9_./-]*[A-Za-z0-9_]" path "${path}")
    if(NOT EXISTS "${SOURCE_DIR}/${path}")
      string(APPEND failures "${document}: names ${path}, which is not in the tree\n")
    endif()
  endforeach()
  if(NOT document STREQUAL "CONTRIBUTING.md")
    # The walkthrough's transcript: each source line that it shows is
    # main.cpp's at that number, and each main.cpp:N is a line shown.
    code_block(walkthrough "${text}" "Breakpoint 1 at ")
    # Source lines hold semicolons, which would cut them in CMake's lists.
    string(REPLACE ";" "<semicolon>" walkthrough "${walkthrough}")
    string(REGEX MATCHALL "\n[0-9]+\t[^\n]*" shown_lines "${walkthrough}")
    if(NOT shown_lines)
      string(APPEND failures "${document}: no walkthrough's transcript that shows main.cpp's lines\n")
    endif()
    set(shown_numbers "")
    foreach(shown IN LISTS shown_lines)
      string(REGEX MATCH "^\n([0-9]+)\t(.*)$" shown "${shown}")
      list(APPEND shown_numbers ${CMAKE_MATCH_1})
      if(NOT "${line_${CMAKE_MATCH_1}}" STREQUAL "${CMAKE_MATCH_2}")
        string(APPEND failures "${document}: shows main.cpp's line ${CMAKE_MATCH_1} as \"${CMAKE_MATCH_2}\", "
                               "which is \"${line_${CMAKE_MATCH_1}}\"\n")
      endif()
    endforeach()
    string(REGEX MATCHALL "main\\.cpp(:|, line )[0-9]+" references "${walkthrough}")
    foreach(reference IN LISTS references)
      string(REGEX REPLACE "^main\\.cpp(:|, line )" "" number "${reference}")
      list(FIND shown_numbers "${number}" found)
      if(found EQUAL -1)
        string(APPEND failures "${document}: names ${reference}, a line that its transcript does not show\n")
      endif()
    endforeach()
    # What the checker says, as a real run of it says it.
    if(CHECKER)
      if(document STREQUAL "README.md")
        set(language en)
        set(first "Checking ")
      else()
        set(language fr)
        set(first "Vérification de ")
      endif()
      code_block(shown "${text}" "\n${first}${name} ")
      string(REGEX REPLACE "^\n" "" shown "${shown}")
      string(REGEX REPLACE "0x[0-9a-f]+" "ADDRESS" shown "${shown}")
      if(NOT shown STREQUAL says_${language})
        string(APPEND failures "${document}: what it shows of the checker is not what the checker says:\n"
                               "${shown}-- the checker says, addresses aside:\n${says_${language}}")
      endif()
    endif()
    # The first block that starts with the transcript's first words.
    string(REGEX REPLACE ": 0x[0-9a-f]+" ": ADDRESS" shown "${text}")
    code_block(shown "${shown}" "```\n adresse de i : ")
    if(shown STREQUAL "")
      string(APPEND failures "${document}: no block ``` that shows the transcript\n")
    else()
      string(SUBSTRING "${shown}" 4 -1 shown)
      if(NOT shown STREQUAL transcript)
        string(APPEND failures "${document}: the transcript it shows is not what the program writes:\n"
                               "${shown}the program writes, addresses aside:\n${transcript}")
      endif()
    endif()
    find_programs(${document} "${text}")
    string(FIND "${text}" "```gdb\n${commands}```\n" found)
    if(found EQUAL -1)
      string(APPEND failures "${document}: no block ```gdb that holds tests/debugger-commands.txt as it is\n")
    endif()
  endif()
  string(REGEX MATCH "par_valeur-[0-9]+\\.[0-9]+\\.[0-9]+" version "${text}")
  if(version)
    string(APPEND failures "${document}: ${version} written by hand; write par_valeur-<version>\n")
  endif()
endforeach()
# The documents' programs built with CXX, side by side: one pipeline of
# compilers, which read nothing and write nothing on their output. Then
# each run, against its output block.
if(programs AND NOT CXX)
  string(APPEND failures "the documents show what their programs write, and no CXX was given to build them\n")
elseif(programs)
  set(compilers "")
  foreach(program IN LISTS programs)
    list(APPEND compilers COMMAND "${CXX}" -Wall -Wextra -Werror -o "${programs_dir}/${program}.exe"
                          "${programs_dir}/${program}")
  endforeach()
  execute_process(${compilers} RESULTS_VARIABLE statuses OUTPUT_QUIET ERROR_VARIABLE said)
  foreach(program status IN ZIP_LISTS programs statuses)
    if(NOT status EQUAL 0)
      string(APPEND failures "${program} of the documents does not build:\n${said}")
      continue()
    endif()
    execute_process(COMMAND "${programs_dir}/${program}.exe" RESULT_VARIABLE status OUTPUT_VARIABLE writes)
    # A program without its output block is told already.
    set(shown "")
    if(EXISTS "${programs_dir}/${program}.output")
      file(READ "${programs_dir}/${program}.output" shown)
    endif()
    if(NOT status EQUAL 0)
      string(APPEND failures "${program} of the documents exits with status ${status}\n")
    elseif(EXISTS "${programs_dir}/${program}.output" AND NOT writes STREQUAL shown)
      string(APPEND failures "${program} of the documents writes what its block ```output does not show:\n"
                             "${shown}-- it writes:\n${writes}")
    endif()
  endforeach()
endif()

# French typography in LISEZMOI's prose, outside code: a no-break space
# before a colon (U+00A0) and before ; ! ? (U+202F), never a plain one. No
# code block of the documents holds a backtick.
file(READ "${SOURCE_DIR}/LISEZMOI.md" text)
string(REGEX REPLACE "```[^`]*```" "" prose "${text}")
string(REGEX REPLACE "`[^`]*`" "`...`" prose "${prose}")
if(prose MATCHES "([^\n]* [:;!?][^\n]*)")
  string(APPEND failures "LISEZMOI.md: a plain space before : ; ! or ?, where French wants a no-break space "
                         "(U+00A0 before a colon, U+202F before the others), in:\n  ${CMAKE_MATCH_1}\n")
endif()

if(failures)
  string(REPLACE "<semicolon>" ";" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
