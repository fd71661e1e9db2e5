# The class checked with --jobs=1, and as many at a time as the cores: each
# program's verdict the same (the addresses aside, which move from run to
# run). Two tests check the class, side by side, each writing what it saw
# to a file:
#   cmake -DCHECKER=PATH -DFOLDER=PATH -DJOBS=1|0 -DSAW=FILE -P same-verdicts.cmake
# (0: the default, as many as the cores); a third compares them:
#   cmake -DCOMPARE=FILE_1;FILE_0 -P same-verdicts.cmake
if(DEFINED COMPARE)
  list(GET COMPARE 0 file_1)
  list(GET COMPARE 1 file_0)
  file(READ "${file_1}" out_1)
  file(READ "${file_0}" out_0)
  if(NOT out_1 STREQUAL out_0)
    message(FATAL_ERROR "--jobs=1:\n${out_1}\nside by side:\n${out_0}")
  endif()
  if(NOT out_0 MATCHES "Verdict: [0-9]+ programs")
    message(FATAL_ERROR "no class total:\n${out_0}")
  endif()
  return()
endif()

set(option "--jobs=${JOBS}")
if(JOBS EQUAL 0)
  set(option "")
endif()
file(REMOVE "${SAW}")
execute_process(COMMAND "${CHECKER}" --lang=en "--program=${FOLDER}" ${option} OUTPUT_VARIABLE out RESULT_VARIABLE status)
string(REGEX REPLACE "0x[0-9a-fA-F]+|[0-9][0-9][0-9][0-9][0-9]+" "@" out "${out}")
# The verdicts; a first reason can follow from how busy the machine is
# (a slow run on a loaded machine), which side by side changes.
string(REGEX REPLACE "(^|\n)(passes|FAILS|aside) +([^ \n]+)[^\n]*" "\\1\\2 \\3" out "${out}")
file(WRITE "${SAW}" "status ${status}\n${out}")
