# Build options of par_valeur. None of them changes what the program writes.

option(PAR_VALEUR_STATIC "Link par_valeur statically where the toolchain can" ON)
option(PAR_VALEUR_WARNINGS "Compile par_valeur with the compiler's warnings on" OFF)
option(PAR_VALEUR_SANITIZE "Build par_valeur with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# The tests' options. BUILD_TESTING is CMake's: see CMakeLists.txt.
option(PAR_VALEUR_CHECKER "Build the checker, par_valeur_tests, and the suite that it runs" ON)
option(PAR_VALEUR_TOOLCHAIN_CHECKS "Also test main.cpp built at each C++ standard from C++98 to C++23" OFF)

if(PAR_VALEUR_STATIC AND PAR_VALEUR_SANITIZE)
  message(FATAL_ERROR "PAR_VALEUR_SANITIZE needs PAR_VALEUR_STATIC=OFF: the sanitizers' runtimes are shared libraries")
endif()

# A static link needs the static C and C++ runtimes, which not every system
# ships (macOS has none): try one, and keep the default link when it fails.
if(PAR_VALEUR_STATIC AND NOT MSVC)
  set(PAR_VALEUR_STATIC_LINK_OPTIONS -static)
  # On ELF systems, dropping the sections of the static C and C++ libraries
  # that nothing uses makes the executable a quarter smaller, and a run
  # touches fewer of its pages.
  if(NOT WIN32)
    list(APPEND PAR_VALEUR_STATIC_LINK_OPTIONS -Wl,--gc-sections)
  endif()
  # The C++ driver names the C and C++ libraries whatever the program uses,
  # and a static link fails on either archive missing: an empty program
  # tells it as well as one with <iostream>, in a fifth of the time.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${PAR_VALEUR_STATIC_LINK_OPTIONS})
  check_cxx_source_compiles("int main() { return 0; }" PAR_VALEUR_CAN_LINK_STATICALLY)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(NOT PAR_VALEUR_CAN_LINK_STATICALLY)
    message(STATUS "par_valeur: no static link with this toolchain, using the default link")
  endif()
endif()

# Whether the program is linked statically. MinGW's Debug builds link the
# C++ library as a DLL, as MSYS2's g++ does by default: there the program
# makes its own copy of basic_ostream's operator<< for std::endl, with a
# frame and line information, where libstdc++.a's is a one-instruction
# thunk (rex.W jmp *%rdx, with empty unwind data) from which gdb 13 cannot
# unwind, so that `next` over a line that ends in std::endl stops inside it.
# The link options say it with a generator expression, which a
# multi-config generator (CMAKE_BUILD_TYPE empty) resolves for each
# configuration; PAR_VALEUR_LINKS_STATICALLY says it of a single-config
# tree, for the tests that depend on it.
set(PAR_VALEUR_CAN_LINK_STATIC FALSE)
if(PAR_VALEUR_STATIC AND (MSVC OR PAR_VALEUR_CAN_LINK_STATICALLY))
  set(PAR_VALEUR_CAN_LINK_STATIC TRUE)
endif()
set(PAR_VALEUR_STATIC_CONFIG "$<NOT:$<AND:$<BOOL:${MINGW}>,$<CONFIG:Debug>>>")
set(PAR_VALEUR_LINKS_STATICALLY ${PAR_VALEUR_CAN_LINK_STATIC})
if(MINGW AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(PAR_VALEUR_LINKS_STATICALLY FALSE)
endif()

# Reproducible builds: the same source gives the same executable, wherever
# the tree is and whenever it is built. Release builds write the source and
# build paths relative to the trees; a Debug build keeps them absolute, so
# that a debugger finds main.cpp from any working folder. MinGW's linker
# writes the link time into the PE header unless told not to.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag("-ffile-prefix-map=a=b" PAR_VALEUR_HAS_FILE_PREFIX_MAP)

# par_valeur_reproducible(TARGET): the options above, for any executable
# that a release ships.
function(par_valeur_reproducible target)
  if(PAR_VALEUR_HAS_FILE_PREFIX_MAP)
    target_compile_options(
      ${target} PRIVATE "$<$<CONFIG:Release,MinSizeRel>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=;-ffile-prefix-map=${PROJECT_BINARY_DIR}/=>")
  endif()
  if(MINGW)
    target_link_options(${target} PRIVATE -Wl,--no-insert-timestamp)
  endif()
endfunction()

# par_valeur_warnings(TARGET): the project's warnings, for the program and
# the checker alike.
function(par_valeur_warnings target)
  if(MSVC)
    target_compile_options(${target} PRIVATE /W4)
  else()
    target_compile_options(
      ${target}
      PRIVATE -Wall
              -Wextra
              -Wpedantic
              -Wconversion
              -Wsign-conversion
              -Wshadow
              -Wcast-qual
              -Wold-style-cast)
  endif()
endfunction()

# par_valeur_configure_target(TARGET [DYNAMIC]): this build's options for an
# executable made from main.cpp; DYNAMIC links it with the default link.
function(par_valeur_configure_target target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DYNAMIC" "" "")
  par_valeur_reproducible(${target})

  if(PAR_VALEUR_CAN_LINK_STATIC AND NOT arg_DYNAMIC)
    if(MSVC)
      set_property(TARGET ${target} PROPERTY MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
    else()
      target_link_options(${target} PRIVATE "$<${PAR_VALEUR_STATIC_CONFIG}:${PAR_VALEUR_STATIC_LINK_OPTIONS}>")
    endif()
  endif()

  if(PAR_VALEUR_WARNINGS)
    par_valeur_warnings(${target})
  endif()

  if(PAR_VALEUR_SANITIZE)
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(${target} PRIVATE ${sanitizer_flags})
    target_link_options(${target} PRIVATE ${sanitizer_flags})
  endif()
endfunction()
