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
# after the last program, or at --stop. PAR_VALEUR_WINE_DLL_FOLDERS, folders
# separated by colons, is where programs find the DLLs they need.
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
  # streams.
  if "$wineserver" -p60 9>&- </dev/null >/dev/null 2>&1; then
    if ! "$loader" wineboot.exe --init 9>&- </dev/null >"$WINEPREFIX.log" 2>&1; then
      # Its reason, on standard output: all that CTest shows of a failed
      # listing of the tests. The next run tries again.
      cat "$WINEPREFIX.log"
      "$wineserver" -k 2>/dev/null || true
      exit 1
    fi
  fi
) 9>"$WINEPREFIX.lock"
exec "$loader" "$@"
