#!/bin/sh
# Runs a Windows program under Wine, in the tests' own prefix, with one Wine
# server and Wine's own background programs shared by all the tests.
#
#   wine-run.sh PREFIX LOADER WINESERVER PROGRAM [ARG...]
#   wine-run.sh PREFIX LOADER WINESERVER --stop
#
# LOADER is what runs a program (wine64, or scripts/wine32.sh). The first run
# starts the server and Wine's background programs with a log file for their
# output: started by a test's program instead, they would inherit its pipes
# and hold them open long after it ended. The server ends by itself a minute
# after the last program, or at --stop. A run that the server kills as it
# ends, or that Wine crashes at its end, is made again (below).
# PAR_VALEUR_WINE_DLL_FOLDERS, folders separated by colons, is where
# programs find the DLLs they need.
set -eu
export WINEPREFIX="$1" WINEDEBUG=-all
if [ -n "${PAR_VALEUR_WINE_DLL_FOLDERS:-}" ]; then
  WINEPATH=$(printf '%s' "$PAR_VALEUR_WINE_DLL_FOLDERS" | tr : ';')
  export WINEPATH
fi
loader=$2
wineserver=$3
shift 3
if [ "${1:-}" = --stop ]; then
  "$wineserver" -k 2>/dev/null || true
  exit 0
fi
mkdir -p "$WINEPREFIX"
(
  flock 9
  # Exits 0 when it started a server, 2 when one runs already. Neither the
  # server nor the background programs may keep the lock or the caller's
  # streams, nor the caller's session: a test that ends its terminal's
  # session (a tmux pane's) would end them, and with them every other
  # test's programs.
  if setsid -w "$wineserver" -p60 9>&- </dev/null >/dev/null 2>&1; then
    if ! setsid -w "$loader" wineboot.exe --init 9>&- </dev/null >"$WINEPREFIX.log" 2>&1; then
      # Its reason, on standard output: all that CTest shows of a failed
      # listing of the tests. The next run tries again.
      cat "$WINEPREFIX.log"
      "$wineserver" -k 2>/dev/null || true
      exit 1
    fi
  fi
) 9>"$WINEPREFIX.lock"
# Wine's server kills a process that has not left 1 s after its last
# thread ended, with SIGKILL; a 32-bit process under qemu-i386 on a loaded
# machine can take longer, and its status is then lost, whatever it was.
# On a loaded machine Wine itself can also crash as a process ends (SIGSEGV
# of its loader, status 139: a Windows program's own crash is an exception
# code, never that). Such a run is made again, up to three times, its
# output kept until it is known to count; a run on a terminal is made
# once, as it is.
if [ -t 1 ]; then
  exec "$loader" "$@"
fi
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
attempt=1
while :; do
  status=0
  "$loader" "$@" >"$out" 2>"$err" || status=$?
  if { [ "$status" -ne 137 ] && [ "$status" -ne 139 ]; } || [ "$attempt" -eq 3 ]; then
    break
  fi
  echo "wine-run.sh: Wine ended the run at its end (status $status); made again" >>"$WINEPREFIX.log"
  attempt=$((attempt + 1))
done
cat "$out"
cat "$err" >&2
exit "$status"
