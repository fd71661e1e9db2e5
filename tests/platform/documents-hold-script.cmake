# The documents give the teacher vpl_evaluate.sh as it is, the one that the
# tests run as VPL runs it:
#
#   cmake -DSCRIPT=checker/vpl_evaluate.sh -DDOCUMENTS=README.md;LISEZMOI.md -P documents-hold-script.cmake
file(READ "${SCRIPT}" script)
set(failures "")
foreach(document IN LISTS DOCUMENTS)
  file(READ "${document}" text)
  string(FIND "${text}" "```sh\n${script}```\n" found)
  if(found EQUAL -1)
    string(APPEND failures "${document}: no block ```sh that holds ${SCRIPT} as it is\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
