# The learner's road to the checker, as README and LISEZMOI give it, in a
# copy of the project whose main.cpp has a learner's warning (an unused
# variable): `cmake --preset checker` configures it, and the build of
# main.cpp shows the warning and goes on, as a plain compiler does; the
# program is where the documents say, and CHECKER passes it.
#
#   cmake -DSOURCE_DIR=... -DWORK=folder -DCHECKER=par_valeur_tests -P check-learner-road.cmake
#
# Only par_valeur is built here: the checker's own build, with the same
# flags made errors, is the ci tree's.

set(copy "${WORK}/project")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${copy}")
# The project as a clone has it: its trees and releases left out.
file(GLOB entries RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*" "${SOURCE_DIR}/.[a-z]*")
foreach(entry IN LISTS entries)
  if(NOT entry MATCHES "^(build|dist|\\.git)$")
    file(COPY "${SOURCE_DIR}/${entry}" DESTINATION "${copy}")
  endif()
endforeach()
file(READ "${copy}/main.cpp" source)
string(REPLACE "\n{\n    long i = 4;\n" "\n{\n    long i = 4;\n    int inutile = 0;\n" changed "${source}")
if(changed STREQUAL source)
  message(FATAL_ERROR "main.cpp's main no longer starts with long i = 4;")
endif()
file(WRITE "${copy}/main.cpp" "${changed}")

set(failures "")
execute_process(COMMAND "${CMAKE_COMMAND}" --preset checker WORKING_DIRECTORY "${copy}"
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --preset checker failed (status ${status}):\n${said}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build --preset checker --target par_valeur WORKING_DIRECTORY "${copy}"
                RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  string(APPEND failures "cmake --build --preset checker stopped on main.cpp's warning (status ${status}):\n${said}\n")
elseif(NOT said MATCHES "inutile")
  string(APPEND failures "the build of main.cpp did not show the warning of its unused variable:\n${said}\n")
endif()
set(program "${copy}/build/checker/par_valeur")
if(NOT failures AND NOT EXISTS "${program}")
  string(APPEND failures "the preset checker made no build/checker/par_valeur\n")
elseif(NOT failures)
  execute_process(COMMAND "${CHECKER}" "--program=${program}" --lang=en RESULT_VARIABLE status
                  OUTPUT_VARIABLE said ERROR_VARIABLE said)
  if(NOT status EQUAL 0 OR NOT said MATCHES "\nVerdict: [^\n]* passes ")
    string(APPEND failures "the checker does not pass the learner's program (status ${status}):\n${said}\n")
  endif()
endif()
file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
