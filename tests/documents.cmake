# Checks what the documents for learners say against the files that they
# quote, so that the two cannot drift apart:
#
#   cmake -DSOURCE_DIR=... -P documents.cmake
#
# README.md and LISEZMOI.md give the debugger walkthrough's commands as
# tests/debugger.gdb holds them, in one block; and no document writes a
# release's version by hand where the build gives it (par_valeur-X.Y.Z).

file(READ "${SOURCE_DIR}/tests/debugger.gdb" commands)
set(failures "")
foreach(document README.md LISEZMOI.md CONTRIBUTING.md)
  file(READ "${SOURCE_DIR}/${document}" text)
  if(NOT document STREQUAL "CONTRIBUTING.md")
    string(FIND "${text}" "```gdb\n${commands}```\n" found)
    if(found EQUAL -1)
      string(APPEND failures "${document}: no block ```gdb that holds tests/debugger.gdb as it is\n")
    endif()
  endif()
  string(REGEX MATCH "par_valeur-[0-9]+\\.[0-9]+\\.[0-9]+" version "${text}")
  if(version)
    string(APPEND failures "${document}: ${version} written by hand; write par_valeur-<version>\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
