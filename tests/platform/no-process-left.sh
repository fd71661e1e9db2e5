#!/usr/bin/env bash
# Runs a command, then fails if a process whose ID is in PIDS_FILE (as
# hanging-compiler.sh writes them) still runs; else ends with its status.
#
#   no-process-left.sh PIDS_FILE COMMAND [ARG...]
set -uo pipefail
pids=$1
shift
rm -f "$pids"
export PAR_VALEUR_HANG_PIDS=$pids
"$@"
status=$?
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
exit "$status"
