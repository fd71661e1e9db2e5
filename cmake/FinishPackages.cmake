# Run by cpack after it packages, and by the target dist. Makes each archive
# depend on its contents only (cmake/normalize-archive.py: entry order,
# owners, modes, and every time set to SOURCE_DATE_EPOCH, which
# cmake/CommitTime.cmake sets to the commit's). scripts/release.sh lists
# them all in one SHA256SUMS.

find_program(PAR_VALEUR_PYTHON NAMES python3 python)
if(PAR_VALEUR_PYTHON)
  execute_process(COMMAND "${PAR_VALEUR_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/normalize-archive.py"
                          ${CPACK_PACKAGE_FILES} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "normalize-archive.py failed: ${result}")
  endif()
else()
  message(WARNING "No Python: the archives keep cpack's entry order, owners and modes, "
                  "so they are not reproducible on another file system or for another user")
endif()
