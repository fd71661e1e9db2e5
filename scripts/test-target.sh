#!/usr/bin/env bash
# Builds par_valeur with one configure preset, typically a cross build
# (win32, win64, linux32), and runs the test suite against it through the
# target's emulator.
#
#   scripts/test-target.sh win32
#
# A Windows build builds the suite as a Windows program beside the program,
# and CTest runs it under Wine. Other cross builds get the suite built
# natively in a tree of its own, which starts the program through the
# emulator.
set -euo pipefail
preset=${1:?usage: $0 PRESET}
cd "$(dirname "$0")/.."

# The win32 preset's emulator runs only once its Wine is prepared.
if [[ $preset == win32 ]]; then
  scripts/wine32.sh --prepare >/dev/null
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
if [[ -d build/$preset/tests ]]; then
  ctest --test-dir "build/$preset" --output-on-failure --no-tests=error
else
  cmake -S tests -B "build/$preset-tests" -DPAR_VALEUR_BUILD_DIR="$PWD/build/$preset"
  cmake --build "build/$preset-tests"
  ctest --test-dir "build/$preset-tests" --output-on-failure --no-tests=error
fi
