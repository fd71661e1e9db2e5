# The teachers' guides give vpl_evaluate.sh, the script that the tests run
# as VPL runs it, as a link to it, never as a copy that could drift from it:
#
#   cmake -DSCRIPT=checker/vpl_evaluate.sh -DDOCUMENTS=docs/teachers.md;docs/enseignants.md
#         -P documents-hold-script.cmake
file(READ "${SCRIPT}" script)
# The script's one line that a copy of it cannot lack.
string(REGEX MATCH "\ncat >vpl_execution[^\n]*" heart "${script}")
if(heart STREQUAL "")
  message(FATAL_ERROR "${SCRIPT} writes no vpl_execution")
endif()
set(failures "")
foreach(document IN LISTS DOCUMENTS)
  file(READ "${document}" text)
  get_filename_component(folder "${document}" DIRECTORY)
  file(RELATIVE_PATH link "${folder}" "${SCRIPT}")
  string(FIND "${text}" "](${link})" found)
  if(found EQUAL -1)
    string(APPEND failures "${document}: no link to ${link}\n")
  endif()
  string(FIND "${text}" "${heart}" found)
  if(NOT found EQUAL -1)
    string(APPEND failures "${document}: holds a copy of ${SCRIPT}; link to it instead\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
