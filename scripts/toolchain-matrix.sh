#!/usr/bin/env bash
# Builds par_valeur with GCC and with Clang at every C++ standard from C++98
# to C++23, warnings as errors, and runs the test suite against each build.
# The test suite itself is always C++17. Any generator will do
# (CMAKE_GENERATOR chooses one).
#
#   scripts/toolchain-matrix.sh [COMPILER...]    (default: g++ clang++)
set -euo pipefail
cd "$(dirname "$0")/.."
if (($#)); then compilers=("$@"); else compilers=(g++ clang++); fi
standards=(98 11 14 17 20 23)

for compiler in "${compilers[@]}"; do
  for standard in "${standards[@]}"; do
    dir="build/matrix/$compiler-c++$standard"
    echo "== $compiler, C++$standard"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCMAKE_CXX_COMPILER="$compiler" \
      -DCMAKE_CXX_STANDARD="$standard" -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF \
      -DPAR_VALEUR_WARNINGS=ON -DPAR_VALEUR_WARNINGS_AS_ERRORS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
    cmake --build "$dir" -j 2 >/dev/null
    # The flag that selected the standard, as the compiler was given it for
    # main.cpp (any generator that writes a compile database).
    grep '"command":.*par_valeur\.dir/main\.cpp' "$dir/compile_commands.json" | grep -o -- '-std=[^ ]*'

    if ! ctest --test-dir "$dir" --output-on-failure --no-tests=error >"$dir/ctest.log" 2>&1; then
      cat "$dir/ctest.log"
      echo "FAILED: $compiler, C++$standard"
      exit 1
    fi
    grep 'tests passed' "$dir/ctest.log"
  done
done
