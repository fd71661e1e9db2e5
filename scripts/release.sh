#!/usr/bin/env bash
# Makes the files of a release in dist/: the Linux package, the win32 and
# win64 zips, the test program's archive for each of these three systems,
# the source archive (in a git clone only: git makes it), and one SHA256SUMS
# for them all, which `sha256sum -c` reads. The source archive comes first,
# as it refuses a tree whose tracked files have changes that are not
# committed.
#
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# The program's packages come from the release presets, which build no
# tests; the test programs from the ci presets' trees.
presets=(release release-win32 release-win64)
tests_presets=(ci ci-win32 ci-win64)
for preset in "${presets[@]}" "${tests_presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  rm -rf "build/$preset/packages"
done
if [[ -e .git ]]; then
  cmake --build --preset release --target dist >/dev/null
fi
rm -rf dist
mkdir dist
for preset in "${presets[@]}"; do
  cmake --build --preset "$preset" >/dev/null
  (cd "build/$preset" && cpack >/dev/null)
  cp "build/$preset"/packages/par_valeur-* dist/
done
for preset in "${tests_presets[@]}"; do
  cmake --build --preset "$preset" --target tests_archive >/dev/null
  cp "build/$preset"/packages/par_valeur-tests-* dist/
done
(cd dist && sha256sum par_valeur-* >SHA256SUMS && cat SHA256SUMS)
