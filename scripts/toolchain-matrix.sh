#!/usr/bin/env bash
# Compiles main.cpp with GCC and with Clang at every C++ standard from C++98
# to C++23, with the ci preset's warnings as errors, and runs the one build
# of the suite (the ci preset's, made when missing) against each program.
#
#   scripts/toolchain-matrix.sh [COMPILER...]    (default: g++ clang++)
set -euo pipefail
cd "$(dirname "$0")/.."
if (($#)); then compilers=("$@"); else compilers=(g++ clang++); fi
# C++23 by the name that GCC 12 and Clang 14 know it by.
standards=(98 11 14 17 20 2b)
tests=build/ci/tests/par_valeur_tests
if [[ ! -x $tests ]]; then
  cmake --preset ci >/dev/null
  cmake --build --preset ci >/dev/null
fi
# The optimization and the warnings (-Werror among them) that the ci
# preset's build gives main.cpp.
command=$(grep -o '"command":.*par_valeur\.dir/main\.cpp' build/ci/compile_commands.json)
read -ra words <<<"$command"
flags=()
for word in "${words[@]}"; do
  if [[ $word == -[OW]* ]]; then flags+=("$word"); fi
done

mkdir -p build/matrix
for compiler in "${compilers[@]}"; do
  for standard in "${standards[@]}"; do
    program=build/matrix/$compiler-c++$standard
    echo "== $compiler -std=c++$standard ${flags[*]}"
    "$compiler" -std=c++"$standard" "${flags[@]}" -o "$program" main.cpp
    if ! "$tests" --program="$program" >"$program.log" 2>&1; then
      cat "$program.log"
      echo "FAILED: $compiler, C++$standard"
      exit 1
    fi
    tail -n 1 "$program.log"
  done
done
