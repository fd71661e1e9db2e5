# What confines the runs of students' programs (confine.h): on Linux,
# confine_linux.cpp, with libseccomp where it is installed (Debian's
# libseccomp-dev): without it, runs are confined by Landlock and rlimits,
# their system calls are not filtered, and the start of a class says so.
# On Windows, confine_windows.cpp: the limits of each run's Job Object, and
# its token at low integrity.
# Elsewhere, confine_none.cpp; and confine.cpp everywhere. Included by checker.cmake once its target is
# made; par_valeur_confine(TARGET) gives another target the same, for the
# launcher's own test.

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  if(NOT DEFINED PAR_VALEUR_HAS_SECCOMP)
    find_path(PAR_VALEUR_SECCOMP_INCLUDE_DIR seccomp.h)
    find_library(PAR_VALEUR_SECCOMP_LIBRARY seccomp)
    set(found OFF)
    if(PAR_VALEUR_SECCOMP_INCLUDE_DIR AND PAR_VALEUR_SECCOMP_LIBRARY)
      # A library of the target's: a cross build may find the host's.
      include(CheckCXXSourceCompiles)
      set(CMAKE_REQUIRED_INCLUDES "${PAR_VALEUR_SECCOMP_INCLUDE_DIR}")
      set(CMAKE_REQUIRED_LIBRARIES "${PAR_VALEUR_SECCOMP_LIBRARY}")
      check_cxx_source_compiles("#include <seccomp.h>\nint main() { seccomp_release(seccomp_init(SCMP_ACT_ALLOW)); }"
                                PAR_VALEUR_SECCOMP_LINKS)
      unset(CMAKE_REQUIRED_INCLUDES)
      unset(CMAKE_REQUIRED_LIBRARIES)
      set(found ${PAR_VALEUR_SECCOMP_LINKS})
    endif()
    set(PAR_VALEUR_HAS_SECCOMP ${found} CACHE BOOL "The checker filters its runs' system calls with libseccomp")
    if(NOT PAR_VALEUR_HAS_SECCOMP)
      message(STATUS "par_valeur: no libseccomp (libseccomp-dev): the checker will not filter its runs' system calls")
    endif()
  endif()
endif()

function(par_valeur_confine target)
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(source "${par_valeur_SOURCE_DIR}/checker/confine_linux.cpp")
    if(PAR_VALEUR_HAS_SECCOMP)
      target_compile_definitions(${target} PRIVATE PAR_VALEUR_SECCOMP)
      target_include_directories(${target} SYSTEM PRIVATE "${PAR_VALEUR_SECCOMP_INCLUDE_DIR}")
      target_link_libraries(${target} PRIVATE "${PAR_VALEUR_SECCOMP_LIBRARY}")
    endif()
  elseif(WIN32)
    set(source "${par_valeur_SOURCE_DIR}/checker/confine_windows.cpp")
  else()
    set(source "${par_valeur_SOURCE_DIR}/checker/confine_none.cpp")
  endif()
  # Compiled alone, as the launcher is: its types are its own.
  set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  target_sources(${target} PRIVATE "${par_valeur_SOURCE_DIR}/checker/confine.cpp" "${source}")
  # The sanitizers' programs reserve terabytes of address space and trace
  # their own threads: no address-space limit and no ptrace filter for them.
  if(PAR_VALEUR_SANITIZE)
    target_compile_definitions(${target} PRIVATE PAR_VALEUR_RUNS_SANITIZED=1)
  endif()
endfunction()

if(TARGET par_valeur_checker)
  par_valeur_confine(par_valeur_checker)
endif()
