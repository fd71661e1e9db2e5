# The checker, par_valeur_tests: a product of its own, shipped in the
# release for learners and teachers, and the engine of the project's own
# test suite, whose folder includes this file (tests/suite.cmake), so that
# CTest finds its checks where the target is made. It needs a C++17
# compiler and CMake, nothing else.

# One room a file, each read in one place. The rooms that share the most
# headers are compiled as one unit, a unit a core (CMake's unity build):
# one by one, each file would compile the templates of <filesystem> and
# the standard library again (docs/design.md has the
# figures). A tree configured with CMAKE_UNITY_BUILD=OFF compiles them one
# by one, as the linter needs (scripts/lint.sh). The launcher compiles
# alone: its types are its own, in an anonymous namespace, which GCC warns
# of in a file that another includes.
if(WIN32)
  set(launcher launcher_windows.cpp)
else()
  set(launcher launcher_posix.cpp)
endif()
# What is told, in which language; the table of cases, the runs and what is
# run; the checks and their messages; the class and the teacher's files;
# the students' sources; the command line and what it gives to check. All
# but main() and the order of the work (main.cpp) make a library, which
# the checks' own tests link too (tests/checks/): main.cpp, compiled once
# the library is, is small.
set(unit_report checker.h paths.h language.cpp report.cpp results.cpp results.h marks.cpp marks.h)
set(unit_cases cases.cpp cases.h runs.cpp runs.h run.cpp run.h launcher.h executable.cpp executable.h)
set(unit_checks checks.h transcript.cpp end.cpp strict.cpp messages.cpp messages.h text.cpp text.h)
set(unit_class engine.cpp engine.h gradebook.cpp gradebook.h console.cpp console.h)
# The students' sources alone: the longest file, as long as a unit of the others.
set(unit_sources sources.cpp sources.h)
set(unit_command options.cpp options.h inputs.cpp inputs.h)
foreach(unit IN ITEMS report cases checks class sources command)
  list(TRANSFORM unit_${unit} PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
  set_source_files_properties(${unit_${unit}} PROPERTIES UNITY_GROUP ${unit})
endforeach()
list(TRANSFORM launcher PREPEND "${CMAKE_CURRENT_LIST_DIR}/")
set_source_files_properties(${launcher} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The longest units first, which Make starts first.
add_library(par_valeur_checker STATIC ${unit_sources} ${unit_class} ${unit_checks} ${unit_report} ${unit_cases}
                                      ${unit_command} ${launcher})
add_executable(par_valeur_tests "${CMAKE_CURRENT_LIST_DIR}/main.cpp")
target_link_libraries(par_valeur_tests PRIVATE par_valeur_checker)
target_include_directories(par_valeur_checker PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
include("${CMAKE_CURRENT_LIST_DIR}/confine.cmake")
set_target_properties(par_valeur_checker PROPERTIES UNITY_BUILD_MODE GROUP)
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set_target_properties(par_valeur_checker PROPERTIES UNITY_BUILD ON)
endif()
# The builds of students' sources, and the class's programs and runs
# side by side (sources.cpp, engine.cpp), on threads of their own.
find_package(Threads REQUIRED)
target_link_libraries(par_valeur_checker PUBLIC Threads::Threads)
foreach(target IN ITEMS par_valeur_checker par_valeur_tests)
  # A release ships it: the same bytes from any clone.
  par_valeur_reproducible(${target})
  par_valeur_sanitize(${target} THREADS)  # the trees sanitize and tsan: the checker's own faults
  # MSVC warns that strerror may be unsafe (C4996): its buffer is the
  # thread's own in MSVC's runtime.
  if(MSVC)
    target_compile_definitions(${target} PRIVATE _CRT_SECURE_NO_WARNINGS)
  endif()
  # Microsoft's windows.h makes min and max macros in C++ too (MinGW's only
  # in C), which would take std::min(a, b) apart.
  if(WIN32)
    target_compile_definitions(${target} PRIVATE NOMINMAX)
  endif()
  if(PAR_VALEUR_WARNINGS)
    par_valeur_warnings(${target})
  endif()
  # One standard for the checker, whatever standard the program is built with.
  set_target_properties(${target} PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON CXX_EXTENSIONS OFF)
endforeach()
if(MINGW)
  # Runs from any folder without MinGW's DLLs, like the program: the
  # Windows checker can be taken to a Windows machine beside it.
  target_link_options(par_valeur_tests PRIVATE -static)
endif()
# A learner's road to the check (the build preset checker): the program
# and the checker side by side, where a Makefile builds the targets named
# on its command line one after the other.
add_custom_target(program_and_checker)
add_dependencies(program_and_checker par_valeur par_valeur_tests)

# Its archive, one folder: the checker and how to use it. A component of its
# own, which a plain install leaves out; the target tests_archive packs it
# (cmake/Packaging.cmake).
install(TARGETS par_valeur_tests RUNTIME DESTINATION . COMPONENT checker EXCLUDE_FROM_ALL)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/README.txt" DESTINATION . COMPONENT checker EXCLUDE_FROM_ALL)
# Moodle VPL's evaluation by the checker, ready for an activity's execution files.
install(PROGRAMS "${CMAKE_CURRENT_LIST_DIR}/vpl_evaluate.sh" DESTINATION . COMPONENT checker EXCLUDE_FROM_ALL)
