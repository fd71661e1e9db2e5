# 32-bit Windows, with MinGW-w64. Nothing here can run the result: 32-bit
# Wine does not work under this machine's emulation.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")
