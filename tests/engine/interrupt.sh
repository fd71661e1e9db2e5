#!/usr/bin/env bash
# SIGTERM to the checker in the middle of a class, for engine.cmake:
#
#   interrupt.sh WORK CHECKER PROGRAM LOOPS
#
# The class: PROGRAM under four names, then LOOPS, which never ends, then
# PROGRAM again. Once the first line is out, the checker gets SIGTERM: it
# must end with status 143 after the lines judged, the names of the others,
# a partial total and the CSV of those beside the one asked for, which
# keeps last week's grade book, and leave no run of LOOPS behind.
# Prints what it printed, then both CSVs, then its status.
set -uo pipefail
work=$1 checker=$2 program=$3 loops=$4
rm -rf "$work" && mkdir -p "$work/class"
for n in 1 2 3 4; do cp "$program" "$work/class/a$n"; done
cp "$loops" "$work/class/b_loops"
cp "$program" "$work/class/c_last"
echo "last week's grade book" >"$work/class.csv"
"$checker" --lang=en --program="$work/class" --csv="$work/class.csv" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  grep -q '^passes' "$work/out" 2>/dev/null && break
  sleep 0.1
done
kill -TERM "$pid"
wait "$pid"
status=$?
cat "$work/out"
echo "== csv asked for"
cat "$work/class.csv" 2>/dev/null
echo "== csv"
cat "$work/class.interrupted.csv" 2>/dev/null
echo "== status $status"
sleep 0.5
if pgrep -f "$work/class/b_loops" >/dev/null; then
  echo "== left running: $(pgrep -af "$work/class/b_loops")"
fi
