# Makes a class whose names a terminal must not take as they are: a line
# end and an escape sequence in a name, and names that a French reader
# sorts with their accents folded. Each a copy of PROGRAM, in FOLDER.
#
#   cmake -DPROGRAM=... -DFOLDER=... -P names.cmake
string(ASCII 27 escape)
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
foreach(name IN ITEMS "Zoé" "élève" "Eleve" "line\nend" "esc${escape}[2Jape")
  file(COPY_FILE "${PROGRAM}" "${FOLDER}/${name}")
endforeach()
