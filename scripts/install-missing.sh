#!/usr/bin/env bash
# Installs the Debian packages that are missing. Each is named with what
# shows it is there: a command, looked up in PATH; an absolute path to a
# file; or nothing, for dpkg to say whether it is installed. Does nothing,
# and needs no network, when all are present.
#
#   scripts/install-missing.sh cmake:cmake g++-multilib: qemu-user:qemu-i386 ...
set -euo pipefail
missing=()
for entry in "$@"; do
  package=${entry%%:*}
  sign=${entry#*:}
  if [[ -z $sign ]]; then
    [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] || missing+=("$package")
  elif [[ $sign == /* ]]; then
    [[ -e $sign ]] || missing+=("$package")
  else
    command -v "$sign" >/dev/null || missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
