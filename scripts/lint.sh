#!/usr/bin/env bash
# Static checks: the C++ sources' layout (clang-format), clang-tidy and
# cppcheck, and shellcheck on the shell scripts. Fails on any finding. Needs
# the compile database of a native build (build/ci, or the folder given),
# and that of the ci-win64 preset, which it configures when missing. The
# test static_checks runs it: ctest --preset lint.
#
#   scripts/lint.sh [BUILD_DIR]
set -euo pipefail
build=$(realpath "${1:-build/ci}")
cd "$(dirname "$0")/.."
sources=(main.cpp checker/main.cpp checker/checks.cpp checker/report.cpp checker/executable.cpp checker/launcher_posix.cpp
  tests/msvc-addresses.cpp)
windows_sources=(checker/launcher_windows.cpp checker/main.cpp)

echo "-- clang-format"
clang-format --dry-run --Werror "${sources[@]}" "${windows_sources[@]}" checker/*.h

echo "-- clang-tidy"
if [[ ! -f $build/compile_commands.json ]]; then
  echo "lint.sh: no compile database in $build: configure it with the ci preset" >&2
  exit 1
fi
# clang-tidy counts the warnings it found in system headers and hid; only
# its findings in these sources matter.
# The compile database without main.cpp's builds at each standard, which
# clang-tidy would take for main.cpp's own (and Clang 14 knows no c++23).
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
python3 - "$build/compile_commands.json" "$db/compile_commands.json" <<'PYTHON'
import json
import sys
entries = [e for e in json.load(open(sys.argv[1])) if "/par_valeur_cxx" not in e["command"]]
json.dump(entries, open(sys.argv[2], "w"))
PYTHON
clang-tidy --quiet -p "$db" "${sources[@]}" 2> >(grep -v 'warnings generated\.$' >&2)
# The Windows launcher, with the ci-win64 build's compile database and the
# MinGW compiler's own C++ headers.
[[ -f build/ci-win64/compile_commands.json ]] || cmake --preset ci-win64 >/dev/null
mingw_headers=()
while read -r dir; do
  mingw_headers+=("--extra-arg=-isystem$dir")
done < <(x86_64-w64-mingw32-g++-posix -x c++ -E -v - </dev/null 2>&1 | sed -n 's|^ \(/.*/include/c++.*\)|\1|p')
clang-tidy --quiet -p build/ci-win64 --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++ \
  "${mingw_headers[@]}" "${windows_sources[@]}" 2> >(grep -v 'warnings generated\.$' >&2)

echo "-- cppcheck"
common=("--enable=warning,style,performance,portability" --error-exitcode=1 --inline-suppr --quiet)
cppcheck "${common[@]}" --std=c++03 main.cpp
# The test tables' members are used inside GoogleTest's macros, which
# cppcheck does not see through.
cppcheck "${common[@]}" --std=c++17 --library=googletest --suppress=missingIncludeSystem \
  --suppress=unusedStructMember checker/main.cpp checker/checks.cpp checker/report.cpp checker/executable.cpp \
  checker/launcher_posix.cpp tests/msvc-addresses.cpp
cppcheck "${common[@]}" --std=c++17 --library=googletest --library=windows --platform=win64 \
  --suppress=missingIncludeSystem "${windows_sources[@]}"
echo "-- shellcheck"
shellcheck .ci/run scripts/*.sh tests/*.sh bench/*.sh
echo "-- no findings"
