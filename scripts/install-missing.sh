#!/usr/bin/env bash
# Installs the Debian packages that are missing, each named with a file that
# shows it is there; does nothing, and needs no network, when all are present.
#
#   scripts/install-missing.sh cmake:/usr/bin/cmake valgrind:/usr/bin/valgrind ...
set -euo pipefail
missing=()
for entry in "$@"; do
  [[ -e ${entry#*:} ]] || missing+=("${entry%%:*}")
done
if ((${#missing[@]})); then
  echo "== installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
