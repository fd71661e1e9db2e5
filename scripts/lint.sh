#!/usr/bin/env bash
# Static checks, one at a time, so that CTest runs them side by side (the
# tests lint_*, ctest --preset lint): the C++ sources' layout
# (clang-format), clang-tidy on the native sources and on the Windows ones,
# cppcheck, and shellcheck on the shell scripts. Fails on any finding.
# clang-tidy needs the compile databases of the ci and ci-win64 presets
# with the files one by one, which it configures in folders of their own
# inside a ci build (build/ci, or the folder given); it checks the files
# side by side, one process a core.
#
#   scripts/lint.sh format|tidy|tidy-windows|cppcheck|shellcheck [BUILD_DIR]
set -euo pipefail
check=${1:?usage: lint.sh format|tidy|tidy-windows|cppcheck|shellcheck [BUILD_DIR]}
build=$(realpath "${2:-build/ci}")
cd "$(dirname "$0")/.."
shopt -s nullglob
# The checker's sources for one system family: launcher_windows.cpp and the
# like on Windows only, launcher_posix.cpp and the like elsewhere.
posix_sources=(main.cpp tests/*.cpp tests/checks/*.cpp tests/hostile/*.cpp)
windows_sources=()
for source in checker/*.cpp; do
  case $source in
  *_windows.cpp) windows_sources+=("$source") ;;
  *_posix.cpp) posix_sources+=("$source") ;;
  *) posix_sources+=("$source") ;;
  esac
done
# The parts that depend on the system are read under Windows too.
windows_sources+=(checker/main.cpp checker/options.cpp checker/inputs.cpp tests/windows/*.cpp)

# clang-tidy on each of the files given, side by side; its count of the
# warnings that it found in system headers and hid is left out.
tidy() {
  local db=$1
  shift
  printf '%s\n' "$@" | xargs -P "$(nproc)" -I{} clang-tidy --quiet -p "$db" "${tidy_args[@]}" {} \
    2> >(grep -v 'warnings generated\.$' >&2)
}

case $check in
format)
  clang-format --dry-run --Werror "${posix_sources[@]}" "${windows_sources[@]}" checker/*.h
  ;;
tidy)
  # The ci preset's compile database, with the checker's files one by one
  # (its build compiles them in units), less main.cpp's builds at each
  # standard, which clang-tidy would take for main.cpp's own (and Clang 14
  # knows no c++23).
  native_build=$build/lint-native
  cmake --preset ci -B "$native_build" -DCMAKE_UNITY_BUILD=OFF >/dev/null
  db=$(mktemp -d)
  trap 'rm -rf "$db"' EXIT
  python3 - "$native_build/compile_commands.json" "$db/compile_commands.json" <<'PYTHON'
import json
import sys
entries = [e for e in json.load(open(sys.argv[1])) if "/par_valeur_cxx" not in e["command"]]
json.dump(entries, open(sys.argv[2], "w"))
PYTHON
  tidy_args=()
  tidy "$db" "${posix_sources[@]}"
  ;;
tidy-windows)
  # The ci-win64 build's compile database and the MinGW compiler's own C++ headers.
  windows_build=$build/lint-win64
  cmake --preset ci-win64 -B "$windows_build" -DCMAKE_UNITY_BUILD=OFF >/dev/null
  tidy_args=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++)
  while read -r dir; do
    tidy_args+=("--extra-arg=-isystem$dir")
  done < <(x86_64-w64-mingw32-g++-posix -x c++ -E -v - </dev/null 2>&1 | sed -n 's|^ \(/.*/include/c++.*\)|\1|p')
  tidy "$windows_build" "${windows_sources[@]}"
  ;;
cppcheck)
  common=("--enable=warning,style,performance,portability" --error-exitcode=1 --inline-suppr --quiet)
  cppcheck "${common[@]}" --std=c++03 main.cpp
  cppcheck "${common[@]}" --std=c++17 --suppress=missingIncludeSystem \
    --suppress=unusedStructMember "${posix_sources[@]:1}"
  cppcheck "${common[@]}" --std=c++17 --library=windows --platform=win64 \
    --suppress=missingIncludeSystem "${windows_sources[@]}"
  ;;
shellcheck)
  shellcheck .ci/run scripts/*.sh tests/*.sh bench/*.sh
  ;;
*)
  echo "lint.sh: no check named $check" >&2
  exit 2
  ;;
esac
echo "-- $check: no findings"
