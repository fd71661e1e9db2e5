# 64-bit Windows, with MinGW-w64; the tests run the result under Wine.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(MINGW_TRIPLE x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake")

# Debian's wine64 package keeps its loader out of PATH.
find_program(PAR_VALEUR_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PAR_VALEUR_WINE64)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PAR_VALEUR_WINE64}")
endif()
