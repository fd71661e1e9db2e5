#!/bin/sh
# Runs MinGW's gdb on a Windows program under Wine, as a learner with MSYS2
# runs `gdb par_valeur.exe`: gdbserver.exe --multi, under Wine, starts the
# program when the commands say run, and gdb drives it from here. What the
# program writes comes through gdbserver, after what gdb writes.
#
#   mingw-gdb.sh GDB GDBSERVER.EXE WINE-RUN... -- -x COMMANDS PROGRAM
set -eu
gdb=$1
gdbserver=$2
shift 2
wine_run=""
while [ "$1" != -- ]; do
  wine_run="$wine_run $(printf '%s' "$1" | sed "s/'/'\\\\''/g; s/^/'/; s/\$/'/")"
  shift
done
shift
commands=$2
program=$3
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
# A port of this run's own, from its process number.
port=$((20000 + $$ % 10000))
eval "$wine_run" '"$gdbserver"' --multi "localhost:$port" >"$work/server.log" 2>&1 &
server=$!
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  grep -q "Listening on port" "$work/server.log" && break
  sleep 0.5
done
status=0
"$gdb" -nx -batch -ex "target extended-remote localhost:$port" -ex "set remote exec-file Z:$program" \
  -x "$commands" -ex "monitor exit" "$program" || status=$?
wait "$server" 2>/dev/null || true
cat "$work/server.log"
exit "$status"
