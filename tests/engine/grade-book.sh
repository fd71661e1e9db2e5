#!/usr/bin/env bash
# The grade book written inside the class's folder, for engine.cmake: a
# checker whose output is piped into head, and killed by SIGPIPE, leaves
# the earlier grade book as it was; a whole run writes it anew, and does
# not take it for a student's file.
#
#   grade-book.sh WORK CHECKER PROGRAM SLOW_PROGRAM
set -euo pipefail
work=$1 checker=$2 program=$3 slow=$4
rm -rf "$work" && mkdir -p "$work/class"
cp "$program" "$work/class/a_correct"
cp "$slow" "$work/class/b_slow"
cd "$work"
echo "earlier grade book" >class/grades.csv
status=0
"$checker" --lang=en --jobs=1 --program=class --csv=class/grades.csv | head -n 1 || status=$?
echo "== after head (status ${PIPESTATUS[0]})"
cat class/grades.csv
echo "== a whole run"
"$checker" --lang=en --program=class --csv=class/grades.csv || true
echo "== csv"
cat class/grades.csv
