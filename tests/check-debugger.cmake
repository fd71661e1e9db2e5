# Runs the program under a debugger with the commands of
# debugger-commands.txt, the ones that the README's walkthrough gives, and
# checks what the debugger shows against what the same run of the program
# writes:
#
#   cmake -DFLAVOR=gdb|lldb -DDEBUGGER=command|arg|... -DCOMMANDS=debugger-commands.txt -DPROGRAM=par_valeur
#         -P check-debugger.cmake
#
# DEBUGGER is the debugger's command line up to its commands (gdb -nx
# -batch, lldb -b, or the MinGW gdb's script); the commands file and the
# program come after it, as gdb -x FILE PROGRAM and lldb -s FILE PROGRAM
# take them. Both number their values in the order of the print commands
# (gdb from $1, lldb from $0): &j and j in fonc's frame, &i in main's, j
# past the increment, then i in main's.

string(REPLACE "|" ";" DEBUGGER "${DEBUGGER}")
if(FLAVOR STREQUAL "lldb")
  set(commands_option -s)
else()
  set(commands_option -x)
endif()
execute_process(COMMAND ${DEBUGGER} ${commands_option} "${COMMANDS}" "${PROGRAM}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(REPLACE "\r\n" "\n" output "${output}")
message("${output}")

set(failures "")
# Records a failure unless what the debugger and the program wrote matches
# `regex`; sets `match` to its last group.
function(expect what regex)
  if(output MATCHES "${regex}")
    set(match "${CMAKE_MATCH_1}" PARENT_SCOPE)
    if(CMAKE_MATCH_COUNT EQUAL 2)
      set(match "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
  else()
    set(match "" PARENT_SCOPE)
    set(failures "${failures}${what}: nothing matches ${regex}\n" PARENT_SCOPE)
  endif()
endfunction()
# The regular expression of the value that the n-th print command shows.
function(printed n value)
  if(FLAVOR STREQUAL "lldb")
    math(EXPR n "${n} - 1")
    set(regex "\n\\((long|long \\*)\\) \\$${n} = (${value})\n" PARENT_SCOPE)
  else()
    set(regex "\n\\$${n} = (\\(long \\*\\) )?(${value})\n" PARENT_SCOPE)
  endif()
endfunction()
# An address without the leading zeros that lldb writes.
function(address_digits variable address)
  string(REGEX REPLACE "^0x0*" "0x" digits "${address}")
  set(${variable} "${digits}" PARENT_SCOPE)
endfunction()

set(address "0x[0-9a-f]+")
if(NOT status EQUAL 0)
  string(APPEND failures "the debugger ended with status ${status}\n")
endif()
if(FLAVOR STREQUAL "lldb")
  expect("the breakpoint" "stop reason = breakpoint 1\\.1\n +frame #0: [^\n]*`fonc\\(j=4\\) at ")
  expect("the backtrace" "\n  \\* frame #0: [^\n]*`fonc\\(j=4\\) at [^\n]*\n +frame #1: [^\n]*`main\\(")
  expect("the end of the run" "\nProcess [0-9]+ exited with status = 0")
else()
  expect("the breakpoint" "\nBreakpoint 1, fonc \\(j=4\\) at ")
  expect("the backtrace" "\n#0  fonc \\(j=4\\) at [^\n]*\n#1  [^\n]* in main \\(")
  expect("the end of the run" "\\[Inferior 1 \\([^)]+\\) exited normally\\]")
endif()
printed(1 "${address}")
expect("&j" "${regex}")
address_digits(debugger_j "${match}")
printed(2 4)
expect("j before the increment" "${regex}")
printed(3 "${address}")
expect("&i" "${regex}")
address_digits(debugger_i "${match}")
# The debugger shows the line that the next `next` runs: main.cpp found,
# from the folder that it runs in, whatever it is.
expect("the source line of the increment" "\n[-> ]*[0-9]+ *\t    \\+\\+j;\n")
printed(4 5)
expect("j after the increment" "${regex}")
printed(5 4)
expect("i in main's frame" "${regex}")

# The addresses that the program itself wrote in the same run.
expect("the program's address of i" "\n adresse de i : (${address})\n")
set(program_i "${match}")
expect("the program's address of j" "adresse de j : (${address}) dans fonc\\(\\)")
set(program_j "${match}")
if(NOT debugger_j STREQUAL program_j)
  string(APPEND failures "the debugger shows &j = ${debugger_j}, the program wrote ${program_j}\n")
endif()
if(NOT debugger_i STREQUAL program_i)
  string(APPEND failures "the debugger shows &i = ${debugger_i}, the program wrote ${program_i}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${FLAVOR} and the program agree: &i = ${debugger_i}, &j = ${debugger_j}; j goes from 4 to 5, i stays 4")
