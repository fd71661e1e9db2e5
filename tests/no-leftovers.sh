#!/usr/bin/env bash
# Runs a command that checks a hostile program, and then checks that the
# program left nothing behind: no process whose command line matches
# PATTERN (its children keep the program's), nothing in a fresh TMPDIR given
# to the command, and the folder it runs in as it was. The command's own
# status and output go through.
#
#   no-leftovers.sh PATTERN [--repeat N] [--memory KIB] [--own-tmpdir yes|no] -- COMMAND [ARG...]
#
# PATTERN is an extended regular expression for pgrep -f, or - for no
# process check (the command checks its children itself). --repeat runs the
# command N times (the first status that is not 0 is kept). --memory caps the
# command's address space, so that a checker that keeps a flood of output
# fails instead of filling the machine. --own-tmpdir no keeps the caller's
# TMPDIR and does not look in it: Wine's server keeps its socket there.
set -u
pattern=$1
shift
repeat=1
memory=""
own_tmpdir=yes
while [ "$1" != -- ]; do
  case $1 in
    --repeat) repeat=$2 ;;
    --memory) memory=$2 ;;
    --own-tmpdir) own_tmpdir=$2 ;;
    *) echo "no-leftovers.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift 2
done
shift

if [ "$own_tmpdir" = yes ]; then
  TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/no-leftovers.XXXXXX") || exit 2
  export TMPDIR
fi
before=$(ls -A .)
status=0
run=0
while [ "$run" -lt "$repeat" ]; do
  (
    if [ -n "$memory" ]; then
      ulimit -v "$memory" || exit 2
    fi
    exec "$@"
  )
  got=$?
  if [ "$status" -eq 0 ]; then
    status=$got
  fi
  run=$((run + 1))
done

failed=0
# A killed process takes a moment to be gone: a second at most.
left() {
  [ "$pattern" != - ] && pgrep -f "$pattern" >/dev/null 2>&1
}
tries=0
while left && [ "$tries" -lt 20 ]; do
  sleep 0.05
  tries=$((tries + 1))
done
if left; then
  echo "LEFT BEHIND: processes that match $pattern:"
  ps -o pid=,ppid=,stat=,args= -p "$(pgrep -d, -f "$pattern")"
  # Not left to the next test.
  kill -KILL $(pgrep -f "$pattern") 2>/dev/null
  failed=1
fi
if [ "$own_tmpdir" = yes ]; then
  if [ -n "$(ls -A "$TMPDIR")" ]; then
    echo "LEFT BEHIND: in TMPDIR:"
    ls -lA "$TMPDIR"
    failed=1
  fi
  rm -rf "$TMPDIR"
fi
after=$(ls -A .)
if [ "$before" != "$after" ]; then
  echo "CHANGED: the working folder held"
  echo "$before"
  echo "and now holds"
  echo "$after"
  failed=1
fi
if [ "$failed" -ne 0 ]; then
  exit 125
fi
exit "$status"
