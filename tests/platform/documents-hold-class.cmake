# What the teachers' guides show of a class from a platform is what the
# checker said of the tests' own platform folder, in the document's
# language, on a UTF-8 terminal (the compiler's path aside), as the tests
# platform_class_en and _fr kept it in SAID-en.txt and SAID-fr.txt:
#
#   cmake -DSAID=platform-folder -DSOURCE_DIR=... -P documents-hold-class.cmake
set(failures "")
# `text` with the compiler's path made COMPILER.
function(normalized variable text)
  string(REGEX REPLACE "(^|\n)(Compiler: |Compilateur : )[^\n]* \\(" "\\1\\2COMPILER (" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
foreach(entry "docs/teachers.md|en|Compiler: " "docs/enseignants.md|fr|Compilateur : ")
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 document)
  list(GET entry 1 language)
  list(GET entry 2 first)
  file(READ "${SAID}-${language}.txt" says)
  normalized(says "${says}")
  file(READ "${SOURCE_DIR}/${document}" text)
  string(FIND "${text}" "```\n${first}" start)
  if(start EQUAL -1)
    string(APPEND failures "${document}: no block ``` that starts with \"${first}\"\n")
    continue()
  endif()
  math(EXPR start "${start} + 4")
  string(SUBSTRING "${text}" ${start} -1 shown)
  string(FIND "${shown}" "```" end)
  string(SUBSTRING "${shown}" 0 ${end} shown)
  normalized(shown "${shown}")
  if(NOT shown STREQUAL says)
    string(APPEND failures "${document}: what it shows of the class is not what the checker says:\n${shown}"
                           "-- the checker says, the compiler's path aside:\n${says}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
