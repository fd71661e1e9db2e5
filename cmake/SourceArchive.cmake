# The target dist: the source archive NAME.tar.gz of the last commit, made
# by git archive, in CPACK_PACKAGE_DIRECTORY, then normalized as the other
# packages are. A tree whose tracked files have
# changes that are not committed is refused: the archive would not hold
# them, and the binary packages made from that tree would.
execute_process(
  COMMAND "${CPACK_PAR_VALEUR_GIT}" status --porcelain --untracked-files=no
  WORKING_DIRECTORY "${CPACK_PAR_VALEUR_SOURCE_DIR}"
  OUTPUT_VARIABLE changes
  COMMAND_ERROR_IS_FATAL ANY)
if(NOT changes STREQUAL "")
  message(FATAL_ERROR "dist: these tracked files have changes that are not committed; "
                      "commit or stash them first:\n${changes}")
endif()
file(MAKE_DIRECTORY "${CPACK_PACKAGE_DIRECTORY}")
set(archive "${CPACK_PACKAGE_DIRECTORY}/${NAME}.tar.gz")
execute_process(
  COMMAND "${CPACK_PAR_VALEUR_GIT}" archive --format=tar.gz "--prefix=${NAME}/" -o "${archive}" HEAD
  WORKING_DIRECTORY "${CPACK_PAR_VALEUR_SOURCE_DIR}" COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_PACKAGE_FILES "${archive}")
include("${CMAKE_CURRENT_LIST_DIR}/CommitTime.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/FinishPackages.cmake")
