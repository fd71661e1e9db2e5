# 32-bit Windows, with MinGW-w64. The tests run the result under Debian's
# 32-bit Wine, every process of which runs under qemu-i386: see
# scripts/wine32.sh, which must be prepared once (scripts/wine32.sh --prepare).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

# The 32-bit Wine is made from the installed wine64 and qemu-user.
find_program(PAR_VALEUR_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
find_program(PAR_VALEUR_QEMU_I386 qemu-i386 NO_CMAKE_FIND_ROOT_PATH)
if(PAR_VALEUR_WINE64 AND PAR_VALEUR_QEMU_I386)
  get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine32.sh" ABSOLUTE)
endif()
