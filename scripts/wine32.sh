#!/usr/bin/env bash
# Runs a 32-bit Windows program under Debian's 32-bit Wine, each of whose
# 32-bit processes runs under qemu-i386: these machines run no 32-bit code
# natively. The win32 toolchain (ci-win32) uses this script as its emulator.
#
#   scripts/wine32.sh --prepare              prepare once; prints the folder
#   scripts/wine32.sh PROGRAM.exe [ARG...]   run a program (WINEPREFIX is honoured)
#
# Preparing installs Debian's wine64, qemu-user and libz-mingw-w64 with the
# system's apt-get when they are missing (which runs the system's apt-get
# update). The rest stays inside build/wine32 (or $PAR_VALEUR_WINE32_DIR):
# it fetches the i386 package lists into a package state of its own there,
# downloads Debian's 32-bit Wine at the version of the installed wine64, and
# unpacks it there; dpkg's architectures are left as they are. When those
# lists no longer have that version, the system's wine64 and libwine are
# first moved to the one they have, with the system's apt-get update and
# install. It downloads about 100 MB and takes some 15 seconds the first
# time, nothing once done, and is redone when wine64 changes; two that start
# at once take turns.
#
# Running a program only checks that preparing was done, and otherwise fails
# at once, changing nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${PAR_VALEUR_WINE32_DIR:-$root/build/wine32}
sysroot=$dir/root
winedir=$sysroot/usr/lib/wine
stamp=$dir/prepared

installed_wine64() {
  dpkg-query -W -f='${Version}' wine64 2>/dev/null || true
}

is_prepared() {
  local version
  version=$(installed_wine64)
  [[ -n $version && -f $stamp && $(<"$stamp") == "$version" ]]
}

prepare() {
  "$root/scripts/install-missing.sh" wine64:/usr/lib/wine/wine64 qemu-user:qemu-i386 \
    libz-mingw-w64:/usr/i686-w64-mingw32/lib/zlib1.dll >&2
  local version
  version=$(installed_wine64)
  rm -rf "$dir"
  mkdir -p "$dir/debs" "$sysroot"
  # A package state of this folder's own, with i386 added to the
  # architectures, so that nothing of the system's apt and dpkg changes.
  local apt=(apt-get -o "Dir::State=$dir/apt/state" -o "Dir::Cache=$dir/apt/cache"
    -o "APT::Architectures::=i386" -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  mkdir -p "$dir/apt/state/lists/partial" "$dir/apt/cache/archives/partial"
  "${apt[@]}" update >&2
  # The 32-bit Wine must be of the installed wine64's version. Once the
  # lists have moved on and no longer have that one, wine64 moves to the
  # version that they have.
  local apt_cache=(apt-cache -o "Dir::State=$dir/apt/state" -o "Dir::Cache=$dir/apt/cache"
    -o "APT::Architectures::=i386")
  if ! "${apt_cache[@]}" madison wine32:i386 | awk -F' *[|] *' '{print $2}' | grep -qxF "$version"; then
    local candidate
    candidate=$("${apt_cache[@]}" policy wine32:i386 | sed -n 's/^ *Candidate: //p')
    if [[ -z $candidate || $candidate == "(none)" ]]; then
      echo "wine32.sh: the package lists have no 32-bit Wine" >&2
      exit 1
    fi
    echo "wine32.sh: wine64 $version is no longer in the package lists; taking $candidate" >&2
    apt-get update >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
      "wine64=$candidate" "libwine=$candidate" >&2
    version=$(installed_wine64)
  fi
  (cd "$dir/debs" && "${apt[@]}" download "wine32:i386=$version" "wine32-preloader:i386=$version" \
    "libwine:i386=$version" libc6:i386 libgcc-s1:i386 >&2)
  for deb in "$dir"/debs/*.deb; do
    dpkg-deb -x "$deb" "$sysroot"
  done
  rm -rf "$dir/debs" "$dir/apt"

  # The 32-bit loader starts every 32-bit process through the preloader in
  # its own folder, a 32-bit program that the kernel refuses to run: the
  # preloader becomes a script that hands the real one to qemu-i386. (It is
  # a symbolic link to the real one, which must stay.)
  local qemu
  qemu=$(command -v qemu-i386)
  rm -f "$winedir/wine-preloader"
  cat >"$winedir/wine-preloader" <<SCRIPT
#!/bin/sh
exec '$qemu' -L '$sysroot' '$winedir/wine-preloader.static' "\$@"
SCRIPT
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

if [[ ${1:-} == --prepare ]]; then
  mkdir -p "$(dirname "$dir")"
  exec 9>"$dir.lock"
  flock 9
  is_prepared || prepare
  echo "$dir"
  exit 0
fi
if ! is_prepared; then
  echo "wine32.sh: the 32-bit Wine is not prepared: run scripts/wine32.sh --prepare" >&2
  exit 1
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
