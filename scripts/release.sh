#!/usr/bin/env bash
# Makes the files of a release in dist/: the Linux package, the win32 and
# win64 zips, the source archive (in a git clone only: git makes it), and
# one SHA256SUMS for them all, which `sha256sum -c` reads. The source
# archive comes first, as it refuses a tree whose tracked files have
# changes that are not committed.
#
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(release release-win32 release-win64)
for preset in "${presets[@]}"; do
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
(cd dist && sha256sum par_valeur-* >SHA256SUMS && cat SHA256SUMS)
