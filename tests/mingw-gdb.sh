#!/usr/bin/env bash
# Runs MinGW's gdb on a Windows program under Wine, as a learner with MSYS2
# runs `gdb par_valeur.exe`: gdbserver.exe --multi, under Wine, starts the
# program when the commands say run, and gdb drives it from here. What the
# program writes comes through gdbserver, after what gdb writes.
#
#   mingw-gdb.sh GDB GDBSERVER.EXE WINE-RUN... -- -x COMMANDS PROGRAM
set -euo pipefail
gdb=$1
gdbserver=$2
shift 2
wine_run=()
while [[ $1 != -- ]]; do
  wine_run+=("$1")
  shift
done
commands=$3
program=$4
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
# A port of this run's own, from its process number.
port=$((20000 + $$ % 10000))
"${wine_run[@]}" "$gdbserver" --multi "localhost:$port" >"$work/server.log" 2>&1 &
server=$!
for ((tenths = 0; tenths < 100; tenths++)); do
  grep -q "Listening on port" "$work/server.log" && break
  sleep 0.1
done
# The commands end with quit, as a learner types them: here gdb first
# tells gdbserver to exit (monitor exit), which then gives the program's
# output, and batch mode quits after it.
grep -vx quit "$commands" >"$work/commands"
status=0
"$gdb" -nx -batch -ex "target extended-remote localhost:$port" -ex "set remote exec-file Z:$program" \
  -x "$work/commands" -ex "monitor exit" "$program" || status=$?
wait "$server" || true
cat "$work/server.log"
exit "$status"
