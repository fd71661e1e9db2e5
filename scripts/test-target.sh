#!/usr/bin/env bash
# Builds par_valeur with one configure preset, typically a cross build
# (win32, win64, linux32), then builds the test suite natively and runs it
# against the program that the preset built, through the target's emulator.
#
#   scripts/test-target.sh win64
set -euo pipefail
preset=${1:?usage: $0 PRESET}
cd "$(dirname "$0")/.."

cmake --preset "$preset"
cmake --build --preset "$preset"
cmake -S tests -B "build/$preset-tests" -DPAR_VALEUR_BUILD_DIR="$PWD/build/$preset"
cmake --build "build/$preset-tests"
ctest --test-dir "build/$preset-tests" --output-on-failure --no-tests=error
