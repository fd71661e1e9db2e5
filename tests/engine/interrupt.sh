#!/usr/bin/env bash
# A signal to the checker in the middle of a class, for engine.cmake:
#
#   interrupt.sh WORK CHECKER PROGRAM LOOPS [SIGNAL [fresh]]
#
# The class: PROGRAM under four names, then LOOPS, which never ends, then
# PROGRAM again. Once the first line is out, the checker gets SIGNAL (TERM
# unless told): on SIGTERM it must end with status 143 after the lines
# judged, the names of the others, a partial total and the CSV of those
# beside the one asked for, which keeps last week's grade book, and leave
# no run of LOOPS behind; on SIGHUP (a terminal closed) the same with
# status 129; on SIGKILL, which it cannot see, it leaves no run of LOOPS
# behind all the same. With "fresh", there is no earlier grade book, and
# none is made. Prints what it printed, then both CSVs, then its status.
set -uo pipefail
work=$1 checker=$2 program=$3 loops=$4 signal=${5:-TERM}
rm -rf "$work" && mkdir -p "$work/class" "$work/tmp"
# A checker killed outright leaves its temp folder: here, not in /tmp.
[[ $signal != KILL ]] || export TMPDIR=$work/tmp
for n in 1 2 3 4; do cp "$program" "$work/class/a$n"; done
cp "$loops" "$work/class/b_loops"
cp "$program" "$work/class/c_last"
[[ ${6:-} == fresh ]] || echo "last week's grade book" >"$work/class.csv"
# LOOPS outlasts any wait for the first line: SIGTERM stops it, not its limit.
"$checker" --lang=en --program="$work/class" --csv="$work/class.csv" --run-limit=600 >"$work/out" 2>&1 &
pid=$!
# However long the first program takes (a sanitized checker is slower):
# the test's own timeout bounds the wait.
until grep -q '^passes' "$work/out" 2>/dev/null || ! kill -0 "$pid" 2>/dev/null; do
  sleep 0.1
done
kill "-$signal" "$pid"
wait "$pid"
status=$?
cat "$work/out"
echo "== csv asked for"
cat "$work/class.csv" 2>/dev/null || echo "(none)"
echo "== csv"
cat "$work/class.interrupted.csv" 2>/dev/null
echo "== status $status"
sleep 0.5
if pgrep -f "$work/class/b_loops" >/dev/null; then
  echo "== left running: $(pgrep -af "$work/class/b_loops")"
fi
