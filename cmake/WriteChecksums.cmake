# Run by cpack after it packages: writes the SHA-256 of each package to
# SHA256SUMS beside them, in the format that `sha256sum -c` reads, and
# prints it.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SHA256 "${package}" hash)
  get_filename_component(name "${package}" NAME)
  string(APPEND sums "${hash}  ${name}\n")
endforeach()
file(WRITE "${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS" "${sums}")
message(STATUS "SHA256SUMS:\n${sums}")
