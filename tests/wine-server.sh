#!/bin/sh
# Starts or stops the Wine server of the tests' own prefix.
#
#   wine-server.sh start|stop PREFIX WINE64
#
# start makes the prefix, whose first start prints messages of Wine's own,
# and keeps one server, with Wine's own background programs, running for all
# the tests. Without that, the first program that a test started would also
# start those background programs, and they would hold the test's pipes open
# long after the program itself had ended. They get a log file, not a pipe.
set -eu
action=$1
export WINEPREFIX="$2" WINEDEBUG=-all
wine64=$3
wineserver="$(dirname "$wine64")/wineserver"
case $action in
start)
  mkdir -p "$WINEPREFIX"
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -p </dev/null >/dev/null 2>&1
  "$wine64" wineboot.exe --init </dev/null >"$WINEPREFIX.log" 2>&1
  cat "$WINEPREFIX.log"
  ;;
stop)
  "$wineserver" -k
  ;;
esac
