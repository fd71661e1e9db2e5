#!/usr/bin/env bash
# Checks a release as users get it: makes dist/ with scripts/release.sh in a
# clean clone of the last commit (this one, with --here: CI's fresh clone,
# whose trees are built already), checks its SHA256SUMS, the source
# archive's contents (the commit's tracked files, nothing else), and that
# dist refuses a tracked file changed. Then the source archive, unpacked at another path on
# another file system where there is one, passes the README's test command
# and makes every file of dist/ but itself (git makes it) to the same bytes.
#
#   scripts/release-check.sh [--here]
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
other=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work" "$other"' EXIT
if [[ ${1:-} == --here ]]; then
  clone=$PWD
  if [[ -n $(git status --porcelain) ]]; then
    echo "release-check.sh: --here needs a clean clone, and this one has changes:" >&2
    git status --short >&2
    exit 1
  fi
else
  clone=$work/par_valeur
  git clone --quiet --no-hardlinks . "$clone"
fi
"$clone/scripts/release.sh"
(cd "$clone/dist" && sha256sum -c SHA256SUMS)

source_archive=$(echo "$clone"/dist/par_valeur-*-source.tar.gz)
diff <(git -C "$clone" -c core.quotePath=false ls-files | sort) \
  <(tar tzf "$source_archive" | grep -v '/$' | sed 's|^par_valeur-[^/]*-source/||' | sort)
echo "the source archive holds the tracked files, and nothing else"

echo "changed" >>"$clone/README.md"
if cmake --build "$clone/build/release" --target dist >"$work/dist.log" 2>&1; then
  echo "FAILED: dist packed a tree with uncommitted changes"
  exit 1
fi
grep -A 2 'not committed' "$work/dist.log"
git -C "$clone" checkout --quiet README.md

tar xzf "$source_archive" -C "$other"
unpacked=$(echo "$other"/par_valeur-*-source)
# Its last lines, or, if it fails, what it said of the failing tests.
if ! (cd "$unpacked" && cmake --workflow --preset ci >"$work/unpacked-ci.log" 2>&1); then
  grep -v -E '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed)' "$work/unpacked-ci.log" | tail -n 100
  echo "FAILED: the unpacked source archive's tests"
  exit 1
fi
tail -n 3 "$work/unpacked-ci.log"
sleep 1 # another time of day: file times must come from the commit
"$unpacked/scripts/release.sh" >/dev/null
# The same bytes, file by file; SHA256SUMS is compared without the source
# archive's line, the one file that only the clone makes.
digest() {
  if [[ $(basename "$1") == SHA256SUMS ]]; then
    grep -v -- '-source\.tar\.gz$' "$1"
  else
    sha256sum <"$1"
  fi
}
failed=0
for file in "$clone"/dist/*; do
  name=$(basename "$file")
  [[ $file != "$source_archive" ]] || continue
  if [[ $(digest "$file") == "$(digest "$unpacked/dist/$name")" ]]; then
    echo "same  $(sha256sum <"$file" | cut -d' ' -f1)  $name"
  else
    echo "DIFF  $name"
    failed=1
  fi
done
exit "$failed"
