# 32-bit Linux on an x86-64 host, with the host's compilers in -m32 mode
# (Debian's g++-multilib; the tests' C programs too). The
# tests, a 32-bit program too, run under qemu-i386 and start the program
# through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)

find_program(PAR_VALEUR_QEMU_I386 qemu-i386)
if(PAR_VALEUR_QEMU_I386)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${PAR_VALEUR_QEMU_I386}")
endif()
