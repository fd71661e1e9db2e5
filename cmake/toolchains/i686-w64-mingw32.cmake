# 32-bit Windows, with MinGW-w64. The tests run the result under Debian's
# 32-bit Wine, every process of which runs under qemu-i386: see
# scripts/wine32.sh, which prepares that Wine on first use.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

get_filename_component(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine32.sh" ABSOLUTE)
