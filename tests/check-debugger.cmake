# Runs the program under gdb with the commands of debugger.gdb, the ones
# that the README's walkthrough gives, and checks what gdb shows against
# what the same run of the program writes:
#
#   cmake -DGDB=gdb -DCOMMANDS=debugger.gdb -DPROGRAM=par_valeur -P check-debugger.cmake
#
# gdb numbers its values in the order of the print commands: &j and j in
# fonc's frame, &i in main's, j past the increment, then i in main's.

execute_process(COMMAND "${GDB}" -nx -batch -x "${COMMANDS}" "${PROGRAM}" RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")

set(failures "")
# Records a failure unless what gdb and the program wrote matches `regex`;
# sets `match` to its first group.
function(expect what regex)
  if(output MATCHES "${regex}")
    set(match "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(match "" PARENT_SCOPE)
    set(failures "${failures}${what}: nothing matches ${regex}\n" PARENT_SCOPE)
  endif()
endfunction()
set(address "0x[0-9a-f]+")
if(NOT status EQUAL 0)
  string(APPEND failures "gdb ended with status ${status}\n")
endif()
expect("the breakpoint" "\nBreakpoint 1, fonc \\(j=4\\) at ")
expect("the backtrace" "\n#0  fonc \\(j=4\\) at [^\n]*\n#1  [^\n]* in main \\(")
expect("&j" "\n\\$1 = \\(long \\*\\) (${address})\n")
set(gdb_j "${match}")
expect("j before the increment" "\n\\$2 = 4\n")
expect("&i" "\n\\$3 = \\(long \\*\\) (${address})\n")
set(gdb_i "${match}")
# gdb shows the line that the next `next` runs: main.cpp found, from the
# folder that gdb runs in, whatever it is.
expect("the source line of the increment" "\n[0-9]+\t    \\+\\+j;\n")
expect("j after the increment" "\n\\$4 = 5\n")
expect("i in main's frame" "\n\\$5 = 4\n")
expect("the end of the run" "\\[Inferior 1 \\(process [0-9]+\\) exited normally\\]")

# The addresses that the program itself wrote in the same run.
expect("the program's address of i" "\n adresse de i : (${address})\n")
set(program_i "${match}")
expect("the program's address of j" "\nadresse de j : (${address}) dans fonc\\(\\)")
set(program_j "${match}")
if(NOT gdb_j STREQUAL program_j)
  string(APPEND failures "gdb shows &j = ${gdb_j}, the program wrote ${program_j}\n")
endif()
if(NOT gdb_i STREQUAL program_i)
  string(APPEND failures "gdb shows &i = ${gdb_i}, the program wrote ${program_i}\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "gdb and the program agree: &i = ${gdb_i}, &j = ${gdb_j}; j goes from 4 to 5, i stays 4")
