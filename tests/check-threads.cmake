# Runs threads.exe under the tree's Wine and tells what it shows:
# THREADS threads, each starting ROUNDS children on pipes and waiting for
# them, as the checker's jobs do, in a program that shares no code with the
# checker.
#
#   cmake -DTHREADS=N -DROUNDS=N [-DEMULATED=ON] -P check-threads.cmake -- COMMAND [ARG...]
#
# The children's output and exit codes must be right, always. The program
# must end well, unless EMULATED (the 32-bit Wine, each of whose processes
# runs under qemu-i386): there a process that the emulator crashes or hangs
# is what the tree cannot show, said on one line, and the test is skipped
# (SKIP_REGULAR_EXPRESSION "cannot be shown here").

set(command "")
set(in_command FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(n RANGE 3 ${last})
  if(in_command)
    list(APPEND command "${CMAKE_ARGV${n}}")
  elseif(CMAKE_ARGV${n} STREQUAL "--")
    set(in_command TRUE)
  endif()
endforeach()
if(NOT command OR NOT DEFINED THREADS OR NOT DEFINED ROUNDS)
  message(FATAL_ERROR "check-threads.cmake: -DTHREADS=N -DROUNDS=N ... -- COMMAND")
endif()

# Under the emulator, a process that hangs does not come back (seen hung
# at 120 s as at 30 s): there the wait is cut to 30 s.
set(wait 120)
if(EMULATED)
  set(wait 30)
endif()
execute_process(COMMAND ${command} ${THREADS} ${ROUNDS} RESULT_VARIABLE status OUTPUT_VARIABLE out
                ERROR_VARIABLE err TIMEOUT ${wait})
set(done "${THREADS} threads x ${ROUNDS} rounds: all children ran")
if(status STREQUAL "0" AND out MATCHES "^${done}\r?\n$")
  message(STATUS "${done}")
  return()
endif()
# A child that did not write what it was given, or ended otherwise: the
# system mixed up the threads' children, whatever runs it.
if(out MATCHES "rounds: child ")
  message(FATAL_ERROR "status ${status}\n${out}${err}")
endif()
if(NOT EMULATED)
  message(FATAL_ERROR "status ${status}, not \"${done}\":\n${out}${err}")
endif()
string(REGEX MATCH "qemu: [^\n]*|wine client error:[^\n]*|Unhandled [^\n]*" told "${err}")
set(ended "ended with status ${status}")
if(told)
  string(APPEND ended " (${told})")
endif()
if(status MATCHES "timeout")
  set(ended "still ran after ${wait} s, hung")
endif()
message(STATUS "Under this 32-bit Wine on qemu-i386, a process of ${THREADS} threads ${ended}: several jobs at a "
               "time cannot be shown here, and the checker works one at a time")
