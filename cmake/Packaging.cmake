# cpack makes an archive holding what `cmake --install` installs: a .zip for
# Windows, one folder with the program and its documents; a .tar.gz
# everywhere else, in the usual prefix layout. Beside the packages it writes
# SHA256SUMS. Two builds of one commit give the same bytes: file times in
# the archives come from SOURCE_DATE_EPOCH, which defaults to the time of
# the commit (cmake/CPackProjectConfig.cmake.in), and cmake/FinishPackages.cmake
# takes out what depends on the file system and the user.

set(CPACK_PACKAGE_NAME par_valeur)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
# The source package (target package_source) is the commit's tracked files,
# as `git archive` gives them, whatever else lies in the source folder: the
# project config file puts them in source-tree/ just before cpack reads it.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "par_valeur-${PROJECT_VERSION}-source")
set(CPACK_SOURCE_INSTALLED_DIRECTORIES "${PROJECT_BINARY_DIR}/source-tree;/")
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

# Read by cpack itself, so the commit's time is taken when packaging.
find_package(Git QUIET)
configure_file("${CMAKE_CURRENT_LIST_DIR}/CPackProjectConfig.cmake.in"
               "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake")
set(CPACK_POST_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/FinishPackages.cmake")

include(CPack)
