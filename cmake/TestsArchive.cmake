# Makes the test program's archive in CPACK_PACKAGE_DIRECTORY, one folder
# NAME holding the program, stripped, its text and GoogleTest's licence, as
# reproducible as cpack's packages (CommitTime.cmake, FinishPackages.cmake):
#
#   cmake -DPROGRAM=... -DSTRIP=... -DTEXT=... -DLICENSE=... -DNAME=... -DFORMAT=zip|tar.gz
#         -DCPACK_PACKAGE_DIRECTORY=... -DCPACK_PAR_VALEUR_SOURCE_DIR=... [-DCPACK_PAR_VALEUR_GIT=git]
#         -P TestsArchive.cmake

include("${CMAKE_CURRENT_LIST_DIR}/CommitTime.cmake")
set(stage "${CPACK_PACKAGE_DIRECTORY}/tests-archive")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}/${NAME}")
get_filename_component(program_name "${PROGRAM}" NAME)
file(COPY_FILE "${PROGRAM}" "${stage}/${NAME}/${program_name}")
execute_process(COMMAND "${STRIP}" "${stage}/${NAME}/${program_name}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${STRIP} failed on ${program_name}")
endif()
file(COPY_FILE "${TEXT}" "${stage}/${NAME}/README.txt")
file(COPY_FILE "${LICENSE}" "${stage}/${NAME}/googletest-LICENSE.txt")

set(archive "${CPACK_PACKAGE_DIRECTORY}/${NAME}.${FORMAT}")
if(FORMAT STREQUAL "zip")
  set(tar_options cf "${archive}" --format=zip)
else()
  set(tar_options czf "${archive}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar ${tar_options} "${NAME}" WORKING_DIRECTORY "${stage}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not make ${archive}")
endif()
set(CPACK_PACKAGE_FILES "${archive}")
include("${CMAKE_CURRENT_LIST_DIR}/FinishPackages.cmake")
message(STATUS "${archive}")
