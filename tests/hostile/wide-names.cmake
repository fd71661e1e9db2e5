# Makes a class of Windows programs whose names hold letters of any
# script: a correct one named with accents, one named with letters that no
# ANSI code page holds with these, both copies of CORRECT, and an endless
# loop, LOOPS, in FOLDER.
#
#   cmake -DFOLDER=... -DCORRECT=... -DLOOPS=... -P wide-names.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(COPY_FILE "${CORRECT}" "${FOLDER}/Élève Dupont.exe")
file(COPY_FILE "${CORRECT}" "${FOLDER}/Zoë 日本.exe")
file(COPY_FILE "${LOOPS}" "${FOLDER}/hv_loops.exe")
