#!/usr/bin/env bash
# Runs a command whose compiler is hanging-compiler.sh, then fails if a
# process that it started still runs; else ends with the command's status
# (that the compiler ran is the test's to see in what the command says: a
# compiler stopped after a second can come and go between two looks on a
# busy machine). With --interrupt, the command gets SIGINT once the
# compiler is seen running, as from Ctrl-C, and must end within 8 s (a second or
# two, but a sanitized checker on a busy machine takes more; its own last
# resort, 10 s, writes nothing of what the test holds) with its temp folder
# removed: it runs with TMPDIR an empty folder of its own, made from WORK,
# which must be empty again.
#
#   no-process-left.sh [--interrupt] WORK COMMAND [ARG...]
set -uo pipefail
interrupt=0
if [[ $1 == --interrupt ]]; then
  interrupt=1
  shift
fi
work=$1
shift
mkdir -p "$(dirname "$work")"
# A number of seconds that only this test's compiler sleeps.
export PAR_VALEUR_HANG_SECONDS=$((700000 + $$))
mark="^sleep $PAR_VALEUR_HANG_SECONDS\$"
if ((interrupt)); then
  TMPDIR=$(mktemp -d "${work}.tmp.XXXXXX")
  export TMPDIR
fi
"$@" &
command=$!
seen=0
for _ in $(seq 600); do
  if pgrep -f "$mark" >/dev/null; then
    seen=1
    break
  fi
  kill -0 "$command" 2>/dev/null || break
  sleep 0.05
done
if ((interrupt)); then
  sleep 0.5
  kill -INT "$command"
  started=$SECONDS
fi
wait "$command"
status=$?
if ((interrupt)); then
  ((seen)) || { echo "no-process-left.sh: the compiler was not seen running" >&2; exit 3; }
  if ((SECONDS - started > 8)); then
    echo "no-process-left.sh: the command took $((SECONDS - started)) s to end after SIGINT" >&2
    exit 3
  fi
  left=$(find "$TMPDIR" -mindepth 1 -maxdepth 1 -printf '%f ')
  if [[ -n $left ]]; then
    echo "no-process-left.sh: left in TMPDIR: $left" >&2
    exit 3
  fi
  rm -r "$TMPDIR"
fi
sleep 1
if pgrep -f "$mark" >/dev/null; then
  echo "no-process-left.sh: still running: $(pgrep -af "$mark")" >&2
  pkill -f "$mark"
  exit 3
fi
exit "$status"
