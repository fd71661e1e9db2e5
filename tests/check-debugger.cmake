# Runs the program under a debugger with the commands of
# debugger-commands.txt, the ones that the README's walkthrough gives, and
# checks what the debugger shows against main.cpp and against what the same
# run of the program writes; with DOCUMENTS (gdb's run), also against the
# walkthrough's transcript in each of those documents; with
# PASSING=by-reference, of the program as the exercise makes it, where j is
# i itself, against the documents' walkthrough of the exercise:
#
#   cmake -DFLAVOR=gdb|lldb -DDEBUGGER=command|arg|... -DCOMMANDS=debugger-commands.txt -DPROGRAM=par_valeur
#         [-DPASSING=by-reference] [-DSOURCE_DIR=... -DDOCUMENTS=README.md|LISEZMOI.md] -P check-debugger.cmake
#
# DEBUGGER is the debugger's command line up to its commands (gdb -nx
# -batch, lldb -b, or the MinGW gdb's script); the commands file and the
# program come after it, as gdb -x FILE PROGRAM and lldb -s FILE PROGRAM
# take them. Both number their values in the order of the print commands
# (gdb from $1, lldb from $0): &i at the call, &j and j once fonc is
# entered, &i in main's frame, j past the increment, then i in main's.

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
# The regular expression of the value that the n-th print command shows;
# gdb shows a reference as the address that it refers to, then its value.
function(printed n value)
  if(FLAVOR STREQUAL "lldb")
    math(EXPR n "${n} - 1")
    set(regex "\n\\((long|long \\*)\\) \\$${n} = (${value})\n" PARENT_SCOPE)
  else()
    set(regex "\n\\$${n} = (\\(long \\*\\) |\\(long &\\) @0x[0-9a-f]+: )?(${value})\n" PARENT_SCOPE)
  endif()
endfunction()
# An address without the leading zeros that lldb writes.
function(address_digits variable address)
  string(REGEX REPLACE "^0x0*" "0x" digits "${address}")
  set(${variable} "${digits}" PARENT_SCOPE)
endfunction()

set(address "0x[0-9a-f]+")
# fonc's parameter as a frame shows it: by value, its value; by reference,
# what it refers to (gdb: the address and the value; lldb: the address).
# Back in main, i is 4, or 5 once fonc has changed it through j.
set(parameter "j=4")
set(final_i 4)
if(PASSING STREQUAL "by-reference")
  set(parameter "j=@${address}: 4")
  if(FLAVOR STREQUAL "lldb")
    set(parameter "j=${address}")
  endif()
  set(final_i 5)
endif()
if(NOT status EQUAL 0)
  string(APPEND failures "the debugger ended with status ${status}\n")
endif()
# The stops: at main's call of fonc, then, one step on, at fonc's first line.
if(FLAVOR STREQUAL "lldb")
  expect("the breakpoint" "stop reason = breakpoint 1\\.1\n +frame #0: [^\n]*`main\\(argc=1, [^\n]*main\\.cpp:([0-9]+)")
  set(call_line "${match}")
  expect("the step into fonc" "stop reason = step in\n +frame #0: [^\n]*`fonc\\(${parameter}\\) at [^\n]*main\\.cpp:([0-9]+)")
  set(first_line "${match}")
  expect("the backtrace" "\n  \\* frame #0: [^\n]*`fonc\\(${parameter}\\) at [^\n]*\n +frame #1: [^\n]*`main\\(")
  expect("the end of the run" "\nProcess [0-9]+ exited with status = 0")
else()
  expect("the breakpoint" "\nBreakpoint 1, main \\(argc=1, [^\n]*main\\.cpp:([0-9]+)\n")
  set(call_line "${match}")
  expect("the step into fonc" "\nfonc \\(${parameter}\\) at [^\n]*main\\.cpp:([0-9]+)\n")
  set(first_line "${match}")
  expect("the backtrace" "\n#0  fonc \\(${parameter}\\) at [^\n]*\n#1  [^\n]* in main \\(")
  expect("the end of the run" "\\[Inferior 1 \\([^)]+\\) exited normally\\]")
endif()
# Those lines of main.cpp: the call, and fonc's first statement.
file(READ "${SOURCE_DIR}/main.cpp" source)
# Line `n` of `text` (lines hold semicolons, so they make no CMake list).
function(line_of variable text n)
  foreach(skip RANGE 2 ${n})
    string(FIND "${text}" "\n" end)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
  endforeach()
  string(FIND "${text}" "\n" end)
  string(SUBSTRING "${text}" 0 ${end} text)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
foreach(stop "call_line|    fonc(i);" "first_line|    std::cout << \"adresse de j : \"")
  string(REPLACE "|" ";" stop "${stop}")
  list(GET stop 0 variable)
  list(GET stop 1 code)
  if("${${variable}}" MATCHES "^[0-9]+$")
    line_of(line "${source}" ${${variable}})
    string(FIND "${line}" "${code}" found)
    if(NOT found EQUAL 0)
      string(APPEND failures "the debugger stopped at main.cpp:${${variable}}, \"${line}\", not at \"${code}...\"\n")
    endif()
  endif()
endforeach()
printed(1 "${address}")
expect("&i at the call" "${regex}")
address_digits(debugger_i_at_call "${match}")
printed(2 "${address}")
expect("&j" "${regex}")
address_digits(debugger_j "${match}")
printed(3 4)
expect("j before the increment" "${regex}")
printed(4 "${address}")
expect("&i" "${regex}")
address_digits(debugger_i "${match}")
# The debugger shows the line that the next `next` runs: main.cpp found,
# from the folder that it runs in, whatever it is.
expect("the source line of the increment" "\n[-> ]*[0-9]+ *\t    \\+\\+j;")
printed(5 5)
expect("j after the increment" "${regex}")
printed(6 ${final_i})
expect("i in main's frame" "${regex}")
if(NOT debugger_i_at_call STREQUAL debugger_i)
  string(APPEND failures "&i is ${debugger_i_at_call} at the call and ${debugger_i} from fonc's caller\n")
endif()
if(PASSING STREQUAL "by-reference" AND NOT debugger_j STREQUAL debugger_i)
  string(APPEND failures "passed by reference, j must be i itself: &j = ${debugger_j}, &i = ${debugger_i}\n")
endif()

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

# The walkthrough in each document: the debugger's output as this run
# printed it, but for the addresses, the folder of main.cpp and the
# process's number; the documents' notes after "<-" aside.
function(normalized variable text)
  string(REGEX REPLACE "0x[0-9a-f]+" "0x..." text "${text}")
  string(REGEX REPLACE "[^ \n]*main\\.cpp" "main.cpp" text "${text}")
  string(REGEX REPLACE "process [0-9]+" "process N" text "${text}")
  string(REGEX REPLACE "(^|\n)([0-9]+)\t" "\\1\\2  " text "${text}")
  string(REGEX REPLACE " +<-[^\n]*" "" text "${text}")
  string(REGEX REPLACE " +\n" "\n" text "${text}")
  string(STRIP "${text}" text)
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
normalized(run "${output}")
string(REPLACE "|" ";" DOCUMENTS "${DOCUMENTS}")
set(passing by-value)
if(PASSING STREQUAL "by-reference")
  set(passing by-reference)
endif()
# The documents' walkthroughs are the ```text blocks that start with
# "Breakpoint 1 at"; the exercise's is the one whose fonc takes j=@.
foreach(document IN LISTS DOCUMENTS)
  file(READ "${SOURCE_DIR}/${document}" text)
  set(shown "")
  string(FIND "${text}" "```text\nBreakpoint 1 at " start)
  while(NOT start EQUAL -1)
    math(EXPR start "${start} + 8")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "```" end)
    string(SUBSTRING "${text}" 0 ${end} block)
    string(FIND "${block}" "(j=@" at)
    set(block_passing by-reference)
    if(at EQUAL -1)
      set(block_passing by-value)
    endif()
    if(block_passing STREQUAL passing)
      set(shown "${block}")
      break()
    endif()
    string(FIND "${text}" "```text\nBreakpoint 1 at " start)
  endwhile()
  if(shown STREQUAL "")
    string(APPEND failures "${document}: no block ```text that starts with \"Breakpoint 1 at\" "
                           "for the walkthrough ${passing}\n")
    continue()
  endif()
  normalized(shown "${shown}")
  if(NOT shown STREQUAL run)
    string(APPEND failures "${document}: its walkthrough is not what ${FLAVOR} prints:\n${shown}\n"
                           "-- ${FLAVOR} prints, addresses, folders and notes aside:\n${run}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${FLAVOR} and the program agree: &i = ${debugger_i}, &j = ${debugger_j}; j goes from 4 to 5, "
               "i is ${final_i} in the end")
