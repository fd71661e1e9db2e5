#!/usr/bin/env bash
# Runs a command, then fails if a process whose ID is in PIDS_FILE (as
# hanging-compiler.sh writes them) still runs; else ends with its status.
# With --interrupt, the command gets SIGINT once a process was started, as
# from Ctrl-C, and must end within 8 s with its temp folder removed (a
# second or two, but a sanitized checker on a busy machine takes more; its
# own last resort, 10 s, writes nothing of what the test holds): it
# runs with TMPDIR an empty folder of its own, which must be empty again but
# for PIDS_FILE, moved into it: a confined compiler writes only there.
#
#   no-process-left.sh [--interrupt] PIDS_FILE COMMAND [ARG...]
set -uo pipefail
interrupt=0
if [[ $1 == --interrupt ]]; then
  interrupt=1
  shift
fi
pids=$1
shift
rm -f "$pids"
export PAR_VALEUR_HANG_PIDS=$pids
if ((interrupt)); then
  TMPDIR=$(mktemp -d "${pids}.tmp.XXXXXX")
  export TMPDIR
  pids=$TMPDIR/$(basename "$pids")
  export PAR_VALEUR_HANG_PIDS=$pids
  "$@" &
  command=$!
  for _ in $(seq 100); do
    [[ -s $pids ]] && break
    sleep 0.1
  done
  sleep 0.5
  kill -INT "$command"
  started=$SECONDS
  wait "$command"
  status=$?
  if ((SECONDS - started > 8)); then
    echo "no-process-left.sh: the command took $((SECONDS - started)) s to end after SIGINT" >&2
    exit 3
  fi
  left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 ! -name "$(basename "$pids")" -printf '%f ')
  if [[ -n $left ]]; then
    echo "no-process-left.sh: left in TMPDIR: $left" >&2
    exit 3
  fi
else
  "$@"
  status=$?
fi
[[ -s $pids ]] || { echo "no-process-left.sh: nothing was started" >&2; exit 3; }
sleep 1
while read -r pid; do
  state=$(ps -o stat= -p "$pid" 2>/dev/null || true)
  if [[ -n $state && $state != Z* ]]; then
    echo "no-process-left.sh: process $pid still runs" >&2
    kill "$pid"
    exit 3
  fi
done <"$pids"
if ((interrupt)); then
  rm -r "$TMPDIR"
fi
exit "$status"
