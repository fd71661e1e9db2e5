# cpack makes an archive holding what `cmake --install` installs: a .zip for
# Windows, one folder with the program and its documents; a .tar.gz
# everywhere else, in the usual prefix layout. The target dist makes the
# source archive, the commit's tracked files (cmake/SourceArchive.cmake).
# Two builds of one commit give the same bytes:
# every file time is the commit's (cmake/CommitTime.cmake), and
# cmake/FinishPackages.cmake takes out what depends on the file system and
# the user.

# cpack packs what is built: its install step would otherwise build every
# target first, the test programs of the tree included, one at a time.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_PACKAGE_NAME par_valeur)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/packages")

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" CPACK_SYSTEM_NAME)
endif()

# Read by cpack: before it packages, the commit's time; after, the
# normalized archives and their SHA256SUMS.
find_package(Git QUIET)
set(CPACK_PAR_VALEUR_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PAR_VALEUR_GIT "${GIT_EXECUTABLE}")
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/CommitTime.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/FinishPackages.cmake")

include(CPack)

# The checker's archive, beside the program's: cpack again, for the checker
# component alone (checker/checker.cmake), in a folder of the archive's name.
if(TARGET par_valeur_tests)
  set(tests_archive_name "par_valeur-tests-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME}")
  add_custom_target(
    tests_archive
    COMMAND "${CMAKE_CPACK_COMMAND}" -D CPACK_ARCHIVE_COMPONENT_INSTALL=ON -D CPACK_COMPONENTS_ALL=checker
            -D CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY=ON
            -D "CPACK_PACKAGE_FILE_NAME=${tests_archive_name}" -D "CPACK_ARCHIVE_CHECKER_FILE_NAME=${tests_archive_name}"
    WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
    DEPENDS par_valeur_tests
    COMMENT "The checker's archive"
    VERBATIM)
endif()
# The source archive is dist's, not cpack's: no package_source target,
# which would pack the whole folder, build trees and all.
file(REMOVE "${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake")

if(GIT_FOUND AND EXISTS "${PROJECT_SOURCE_DIR}/.git")
  add_custom_target(
    dist
    COMMAND "${CMAKE_COMMAND}" "-DCPACK_PAR_VALEUR_GIT=${GIT_EXECUTABLE}"
            "-DCPACK_PAR_VALEUR_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "-DCPACK_PACKAGE_DIRECTORY=${CPACK_PACKAGE_DIRECTORY}"
            "-DNAME=par_valeur-${PROJECT_VERSION}-source" -P "${CMAKE_CURRENT_LIST_DIR}/SourceArchive.cmake"
    COMMENT "The source archive of the last commit"
    VERBATIM)
else()
  message(STATUS "par_valeur: not a git clone, so there is no dist target (the source archive is made with git)")
endif()
