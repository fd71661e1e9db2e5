#!/usr/bin/env bash
# Builds par_valeur for one target and runs its whole suite, after getting
# ready what the target needs: the ci workflow preset of that target.
#
#   scripts/test-target.sh native|linux32|win32|win64
set -euo pipefail
target=${1:?usage: $0 native|linux32|win32|win64}
cd "$(dirname "$0")/.."
case $target in
  native) preset=ci ;;
  linux32 | win32 | win64) preset=ci-$target ;;
  *) echo "$0: no target $target (native, linux32, win32, win64)" >&2; exit 2 ;;
esac
# The 32-bit Wine runs programs only once it is prepared.
if [[ $target == win32 ]]; then
  scripts/wine32.sh --prepare >/dev/null
fi
cmake --workflow --preset "$preset"
