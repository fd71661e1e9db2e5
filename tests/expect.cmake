# Runs a command and checks how it ended and what it wrote (standard output
# and standard error together), for the checks that need an exit status and
# a message at once:
#
#   cmake -P expect.cmake [STATUS N|nonzero] [LINES N] [MATCH REGEX]... [COUNT REGEX TIMES N]
#                         [START_LINE REGEX]... [ABSENT PATH] [FILE PATH] [KEEP PATH] -- COMMAND [ARG...]
#
# STATUS: the exit status, or any status but 0. LINES: how many lines it
# wrote. MATCH: a regular expression that what it wrote must match (each
# one given). COUNT: a regular expression that must match exactly N times.
# START_LINE: a regular expression that the line saying what confines the
# runs of a class, left out of the rest (below), must match.
# ABSENT: a path that must not exist once it has run. FILE: a file that it
# writes, whose text is matched after what it wrote (removed first).
# KEEP: a file where what it wrote is kept, for a test that reads it.

set(status_expected "")
set(lines_expected "")
set(matches "")
set(start_line_matches "")
set(count_regex "")
set(count_expected "")
set(absent "")
set(written_file "")
set(kept_file "")
set(command "")
set(key "")
set(in_command FALSE)
# CMAKE_ARGV0 is cmake, then -P and this file; what follows is ours.
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(n RANGE 3 ${last})
  set(arg "${CMAKE_ARGV${n}}")
  if(in_command)
    list(APPEND command "${arg}")
  elseif(arg STREQUAL "--")
    set(in_command TRUE)
  elseif(key STREQUAL "")
    set(key "${arg}")
  else()
    if(key STREQUAL "STATUS")
      set(status_expected "${arg}")
    elseif(key STREQUAL "LINES")
      set(lines_expected "${arg}")
    elseif(key STREQUAL "MATCH")
      list(APPEND matches "${arg}")
    elseif(key STREQUAL "START_LINE")
      list(APPEND start_line_matches "${arg}")
    elseif(key STREQUAL "COUNT")
      set(count_regex "${arg}")
    elseif(key STREQUAL "TIMES")
      set(count_expected "${arg}")
    elseif(key STREQUAL "ABSENT")
      set(absent "${arg}")
    elseif(key STREQUAL "FILE")
      set(written_file "${arg}")
    elseif(key STREQUAL "KEEP")
      set(kept_file "${arg}")
    else()
      message(FATAL_ERROR "expect.cmake: unknown keyword ${key}")
    endif()
    set(key "")
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "expect.cmake: no command after --")
endif()

if(written_file)
  file(REMOVE "${written_file}")
endif()
if(kept_file)
  file(REMOVE "${kept_file}")
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(written_file)
  file(READ "${written_file}" written)
  string(APPEND output "${written}")
endif()
# Windows programs end their lines in CR LF.
string(REPLACE "\r\n" "\n" output "${output}")
# The line that says what confines the runs of a class depends on the
# system that runs the suite (Landlock's version, a user namespace, root):
# the confinement's own tests check it (confine-test.sh), the others leave
# it out.
# The 32-bit Wine here lacks FreeType, and says so on standard error when a
# program loads shell32 (CommandLineToArgvW): Wine's words, not the checker's.
string(REGEX REPLACE "Wine cannot find the FreeType font library\\.  To enable Wine to\nuse TrueType fonts please install a version of FreeType greater than\nor equal to 2\\.0\\.5\\.\nhttp://www\\.freetype\\.org\n"
       "" output "${output}")
set(start_line_regex "(^|\n)(Runs confined|Runs not confined|Runs bounded|Landlock is not enabled|This system offers|Lancements confinés|Lancements non confinés|Lancements bornés|Landlock n'est pas activé|Ce système n'offre)[^\n]*\n")
string(REGEX MATCH "${start_line_regex}" start_line "${output}")
string(STRIP "${start_line}" start_line)
string(REGEX REPLACE "${start_line_regex}" "\\1" output "${output}")
message("${output}")
if(kept_file)
  file(WRITE "${kept_file}" "${output}")
endif()

set(failures "")
if(status_expected STREQUAL "nonzero")
  if(status STREQUAL "0")
    string(APPEND failures "exit status 0, expected another\n")
  endif()
elseif(NOT status_expected STREQUAL "" AND NOT status STREQUAL status_expected)
  string(APPEND failures "exit status ${status}, expected ${status_expected}\n")
endif()
# Records a failure unless `regex` matches `expected` times in what it wrote.
function(expect_count regex expected what)
  string(REGEX MATCHALL "${regex}" found "${output}")
  list(LENGTH found times)
  if(NOT times EQUAL expected)
    set(failures "${failures}${times} ${what}, expected ${expected}\n" PARENT_SCOPE)
  endif()
endfunction()
if(NOT lines_expected STREQUAL "")
  expect_count("\n" "${lines_expected}" "lines")
endif()
foreach(regex IN LISTS matches)
  if(NOT output MATCHES "${regex}")
    string(APPEND failures "nothing matches ${regex}\n")
  endif()
endforeach()
foreach(regex IN LISTS start_line_matches)
  if(NOT start_line MATCHES "${regex}")
    string(APPEND failures "the start line \"${start_line}\" does not match ${regex}\n")
  endif()
endforeach()
if(NOT count_regex STREQUAL "")
  expect_count("${count_regex}" "${count_expected}" "matches of ${count_regex}")
endif()
if(NOT absent STREQUAL "" AND EXISTS "${absent}")
  string(APPEND failures "${absent} exists\n")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
