# Checks what the documents for learners say against the files and the
# program that they quote, so that the two cannot drift apart:
#
#   cmake -DSOURCE_DIR=... -DPROGRAM=par_valeur -P check-documents.cmake
#
# README.md and LISEZMOI.md show the program's transcript as a run of
# PROGRAM writes it, addresses aside, and give the debugger walkthrough's
# commands as tests/debugger-commands.txt holds them, in one block; and no document
# writes a release's version by hand where the build gives it
# (par_valeur-X.Y.Z). LISEZMOI keeps French typography.

file(READ "${SOURCE_DIR}/tests/debugger-commands.txt" commands)
set(failures "")

# The transcript with each address made ADDRESS, as a code block shows it.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status OUTPUT_VARIABLE transcript)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with status ${status}")
endif()
string(REGEX REPLACE ": 0x[0-9a-f]+" ": ADDRESS" transcript "${transcript}")
foreach(document README.md LISEZMOI.md CONTRIBUTING.md)
  file(READ "${SOURCE_DIR}/${document}" text)
  if(NOT document STREQUAL "CONTRIBUTING.md")
    # The first block that starts with the transcript's first words.
    string(REGEX REPLACE ": 0x[0-9a-f]+" ": ADDRESS" shown "${text}")
    string(FIND "${shown}" "```\n adresse de i : " start)
    if(start EQUAL -1)
      string(APPEND failures "${document}: no block ``` that shows the transcript\n")
    else()
      math(EXPR start "${start} + 4")
      string(SUBSTRING "${shown}" ${start} -1 shown)
      string(FIND "${shown}" "```" end)
      string(SUBSTRING "${shown}" 0 ${end} shown)
      if(NOT shown STREQUAL transcript)
        string(APPEND failures "${document}: the transcript it shows is not what the program writes:\n"
                               "${shown}the program writes, addresses aside:\n${transcript}")
      endif()
    endif()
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
  message(FATAL_ERROR "${failures}")
endif()
