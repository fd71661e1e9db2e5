#!/usr/bin/env bash
# Makes a class folder of a correct program and one hostile file, then runs
# the checker on it, for engine.cmake:
#
#   folder.sh KIND WORK CHECKER PROGRAM [FILE] -- [CHECKER OPTIONS...]
#
# KIND: fifo, tty (a link to /dev/tty), link (a link to a folder), arm
# (PROGRAM with its ELF processor made AArch64), script, copy (FILE as it
# is: an object file, a DLL), none. The folder is WORK/class, made afresh.
set -euo pipefail
kind=$1 work=$2 checker=$3 program=$4
shift 4
file=""
if [ "${1:-}" != "--" ]; then
  file=$1
  shift
fi
shift
rm -rf "$work" && mkdir -p "$work/class"
cp "$program" "$work/class/correct"
case $kind in
  fifo) mkfifo "$work/class/hostile" ;;
  tty) ln -s /dev/tty "$work/class/hostile" ;;
  link) ln -s .. "$work/class/hostile" ;;
  arm)
    cp "$program" "$work/class/hostile"
    # e_machine, at byte 18 of the ELF header: 183, EM_AARCH64.
    printf '\267\000' | dd of="$work/class/hostile" bs=1 seek=18 conv=notrunc status=none
    ;;
  script) printf '#!/bin/sh\necho "la valeur de i est 4"\n' >"$work/class/hostile" && chmod +x "$work/class/hostile" ;;
  copy) cp "$file" "$work/class/hostile" && chmod +x "$work/class/hostile" ;;
  none) ;;
  *) echo "folder.sh: unknown kind $kind" >&2 && exit 2 ;;
esac
cd "$work"
exec "$checker" --lang=en --program=class "$@"
