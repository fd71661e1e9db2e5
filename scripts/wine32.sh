#!/usr/bin/env bash
# Runs a 32-bit Windows program under Debian's 32-bit Wine, each of whose
# 32-bit processes runs under qemu-i386: these machines run no 32-bit code
# natively. The win32 preset uses this script as its emulator.
#
#   scripts/wine32.sh PROGRAM.exe [ARG...]   run a program (WINEPREFIX is honoured)
#   scripts/wine32.sh --prepare              prepare only; prints the folder
#
# The 32-bit Wine is unpacked, not installed, from Debian's packages at the
# version of the installed wine64, into build/wine32 (or $PAR_VALEUR_WINE32_DIR).
# Preparing takes a minute the first time and nothing once done.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${PAR_VALEUR_WINE32_DIR:-$root/build/wine32}
sysroot=$dir/root
winedir=$sysroot/usr/lib/wine
stamp=$dir/prepared

prepare() {
  # Done already, for the wine64 that is installed now.
  local version
  version=$(dpkg-query -W -f='${Version}' wine64 2>/dev/null || true)
  [[ -n $version && -f $stamp && $(<"$stamp") == "$version" ]] && return
  "$root/scripts/install-missing.sh" wine64:/usr/lib/wine/wine64 qemu-user:/usr/bin/qemu-i386 \
    libz-mingw-w64:/usr/i686-w64-mingw32/lib/zlib1.dll >&2
  version=$(dpkg-query -W -f='${Version}' wine64)
  rm -rf "$dir"
  mkdir -p "$dir/debs" "$sysroot"
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  # The i386 package lists come with the first update after adding i386.
  if ! apt-cache show "libwine:i386=$version" >/dev/null 2>&1; then
    apt-get update >&2
  fi
  (cd "$dir/debs" && apt-get -o APT::Sandbox::User=root download "wine32:i386=$version" "wine32-preloader:i386=$version" \
    "libwine:i386=$version" libc6:i386 libgcc-s1:i386 >&2)
  for deb in "$dir"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  rm -rf "$dir/debs"

  # The 32-bit loader starts every 32-bit process through the preloader in
  # its own folder, a 32-bit program that the kernel refuses to run: the
  # preloader becomes a script that hands the real one to qemu-i386. (It is
  # a symbolic link to the real one, which must stay.)
  local qemu
  qemu=$(command -v qemu-i386)
  rm -f "$winedir/wine-preloader"
  cat >"$winedir/wine-preloader" <<EOF
#!/bin/sh
exec '$qemu' -L '$sysroot' '$winedir/wine-preloader.static' "\$@"
EOF
  chmod 755 "$winedir/wine-preloader"
  # Each loader looks for the other in its own folder; a symbolic link
  # would send the 64-bit one back to its real folder.
  cp /usr/lib/wine/wine64 /usr/lib/wine/wineserver64 "$winedir/"
  mkdir -p "$sysroot/usr/lib/x86_64-linux-gnu" "$sysroot/usr/share"
  ln -sfn /usr/lib/x86_64-linux-gnu/wine "$sysroot/usr/lib/x86_64-linux-gnu/wine"
  ln -sfn /usr/share/wine "$sysroot/usr/share/wine"
  # user32.dll needs an i386 zlib1.dll, which libwine's install script makes
  # from MinGW's: the same file, marked as a builtin DLL of Wine's.
  local zlib=$sysroot/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
  {
    head -c 64 /usr/i686-w64-mingw32/lib/zlib1.dll
    printf 'Wine builtin DLL'
    head -c 16 /dev/zero
    tail -c +97 /usr/i686-w64-mingw32/lib/zlib1.dll
  } >"$zlib"
  echo "$version" >"$stamp"
}

prepare
if [[ ${1:-} == --prepare ]]; then
  echo "$dir"
  exit 0
fi

export WINEPREFIX=${WINEPREFIX:-$dir/prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Without the preloader's own exec, which the kernel would refuse.
export WINELOADERNOEXEC=1
# A crashing program must not start the debugger, which would write its
# report into the program's own standard output.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-winedbg.exe=d}
# wineboot makes and updates the prefix, a 64-bit one: the 64-bit loader
# runs it, and it fills the 32-bit system folder with a 32-bit program,
# which goes through the preloader above.
if [[ ${1:-} == wineboot.exe ]]; then
  exec "$winedir/wine64" "$@"
fi
if [[ ! -f $WINEPREFIX/drive_c/windows/syswow64/kernel32.dll ]]; then
  "$winedir/wine64" wineboot.exe --init </dev/null >"$dir/wineboot.log" 2>&1
fi
exec "$winedir/wine-preloader" "$winedir/wine" "$@"
