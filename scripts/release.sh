#!/usr/bin/env bash
# Makes the files of a release in dist/: the Linux package, the win32 and
# win64 zips, the source archive, and one SHA256SUMS for them all, which
# `sha256sum -c` reads. Refuses a tree whose tracked files have changes
# that are not committed.
#
#   scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  echo "release.sh: tracked files have changes that are not committed:" >&2
  git status --short --untracked-files=no >&2
  exit 1
fi
rm -rf dist
mkdir dist
for preset in release release-win32 release-win64; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" >/dev/null
  rm -rf "build/$preset/packages"
  (cd "build/$preset" && cpack >/dev/null)
done
cmake --build --preset release --target dist >/dev/null
for preset in release release-win32 release-win64; do
  cp "build/$preset"/packages/par_valeur-* dist/
done
(cd dist && sha256sum par_valeur-* >SHA256SUMS && cat SHA256SUMS)
