#!/usr/bin/env bash
# Checks that builds are reproducible: clones the last commit twice, at two
# different paths on two file systems where it can, builds the release
# executables (Linux, win32, win64), their packages and the source package
# in each, a few seconds apart, and fails unless every file
# is byte-identical. Prints the SHA-256 of each.
#
#   scripts/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
# The second clone on another file system where there is one (a tmpfs
# lists a folder's files in another order than ext4 does).
other=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$other"' EXIT
trees=(release release-win32 release-win64)
clones=("$work/first/par_valeur" "$other/elsewhere/par_valeur-copy")

for clone in "${clones[@]}"; do
  git clone --quiet --no-hardlinks . "$clone"
  for tree in "${trees[@]}"; do
    cmake -S "$clone" --preset "$tree" >/dev/null
    cmake --build "$clone/build/$tree" >/dev/null
    (cd "$clone/build/$tree" && cpack >/dev/null)
  done
  cmake --build "$clone/build/release" --target package_source >/dev/null
  sleep 2
done

# What each build gives to users.
artifacts=(release/par_valeur release-win32/par_valeur.exe release-win64/par_valeur.exe)
for tree in "${trees[@]}"; do
  for package in "${clones[0]}/build/$tree"/packages/*; do
    [[ -f $package ]] || continue
    artifacts+=("$tree/packages/$(basename "$package")")
  done
done

failed=0
for artifact in "${artifacts[@]}"; do
  first=${clones[0]}/build/$artifact
  second=${clones[1]}/build/$artifact
  if cmp -s "$first" "$second"; then
    echo "same  $(sha256sum <"$first" | cut -d' ' -f1)  $artifact"
  else
    echo "DIFF  $artifact"
    failed=1
  fi
done
exit "$failed"
