# Run by cpack after it packages, and by the target dist. Makes each archive
# depend on its contents only (cmake/normalize-archive.py: entry order,
# owners, modes, and every time set to SOURCE_DATE_EPOCH, which
# cmake/CommitTime.cmake sets to the commit's), then writes the
# SHA-256 of each to SHA256SUMS beside them, in the format that
# `sha256sum -c` reads, and prints it.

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

# The binary packages and the source archive are made by cpack and by dist
# into one folder: each replaces its own lines and keeps those of the other
# packages still in the folder.
set(sums_file "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS")
set(lines "")
if(EXISTS "${sums_file}")
  file(STRINGS "${sums_file}" old_lines)
  foreach(line IN LISTS old_lines)
    string(REGEX REPLACE "^[0-9a-f]+  " "" name "${line}")
    if(EXISTS "${CPACK_PACKAGE_DIRECTORY}/${name}")
      list(APPEND lines "${line}")
    endif()
  endforeach()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 "${package}" hash)
  get_filename_component(name "${package}" NAME)
  list(FILTER lines EXCLUDE REGEX "  ${name}$")
  list(APPEND lines "${hash}  ${name}")
endforeach()
list(SORT lines COMPARE STRING)
list(JOIN lines "\n" sums)
file(WRITE "${sums_file}" "${sums}\n")
message(STATUS "SHA256SUMS:\n${sums}")
