# The class checked with --jobs=1, then as many at a time as the cores: each
# program's verdict the same (the addresses aside, which move from run to
# run).
foreach(jobs IN ITEMS 1 0)
  set(option "--jobs=${jobs}")
  if(jobs EQUAL 0)
    set(option "")
  endif()
  execute_process(COMMAND "${CHECKER}" --lang=en "--program=${FOLDER}" ${option} OUTPUT_VARIABLE out RESULT_VARIABLE status)
  string(REGEX REPLACE "0x[0-9a-fA-F]+|[0-9][0-9][0-9][0-9][0-9]+" "@" out "${out}")
  # The verdicts; a first reason can follow from how busy the machine is
  # (a slow run on a loaded machine), which side by side changes.
  string(REGEX REPLACE "(^|\n)(passes|FAILS|aside) +([^ \n]+)[^\n]*" "\\1\\2 \\3" out "${out}")
  set(out_${jobs} "${out}")
  set(status_${jobs} "${status}")
endforeach()
if(NOT out_1 STREQUAL out_0 OR NOT status_1 STREQUAL status_0)
  message(FATAL_ERROR "--jobs=1 (status ${status_1}):\n${out_1}\nside by side (status ${status_0}):\n${out_0}")
endif()
if(NOT out_0 MATCHES "Verdict: [0-9]+ programs")
  message(FATAL_ERROR "no class total:\n${out_0}")
endif()
