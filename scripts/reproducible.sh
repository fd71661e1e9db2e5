#!/usr/bin/env bash
# Checks that builds are reproducible: clones the last commit twice, at two
# different paths on two file systems where it can, makes the release's
# files in each with scripts/release.sh, a few seconds apart, and fails
# unless the executables and every file of dist/ are byte-identical. Prints
# the SHA-256 of each.
#
#   scripts/reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
# The second clone on another file system where there is one (a tmpfs
# lists a folder's files in another order than ext4 does).
other=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$other"' EXIT
clones=("$work/first/par_valeur" "$other/elsewhere/par_valeur-copy")

for clone in "${clones[@]}"; do
  git clone --quiet --no-hardlinks . "$clone"
  "$clone/scripts/release.sh" >/dev/null
  sleep 2
done

# What each build gives to users.
artifacts=(build/release/par_valeur build/release-win32/par_valeur.exe build/release-win64/par_valeur.exe)
for file in "${clones[0]}"/dist/*; do
  artifacts+=("dist/$(basename "$file")")
done

failed=0
for artifact in "${artifacts[@]}"; do
  first=${clones[0]}/$artifact
  second=${clones[1]}/$artifact
  if cmp -s "$first" "$second"; then
    echo "same  $(sha256sum <"$first" | cut -d' ' -f1)  $artifact"
  else
    echo "DIFF  $artifact"
    failed=1
  fi
done
exit "$failed"
