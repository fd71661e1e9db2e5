# Shared part of the MinGW-w64 toolchain files: set MINGW_TRIPLE, then include
# this file. Debian's packages g++-mingw-w64-i686 and g++-mingw-w64-x86-64
# provide the compilers.

set(CMAKE_SYSTEM_NAME Windows)
# The compiler of MinGW's posix thread model, as MSYS2 has it: the checker
# needs std::thread and std::mutex, which the win32 model of GCC 12 lacks. The program is
# the same either way, and still imports nothing but KERNEL32 and msvcrt.
set(CMAKE_C_COMPILER "${MINGW_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${MINGW_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${MINGW_TRIPLE}-windres")

# Libraries and headers come from the MinGW sysroot only, programs from the host.
set(CMAKE_FIND_ROOT_PATH "/usr/${MINGW_TRIPLE}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
