#!/usr/bin/env bash
# What users wait for: a teacher's check of a class, and a learner's first
# build and check of the exercise.
#
#   bench/run.sh [RESULTS.json]      (default: build/bench/results.json)
#
# The class is a folder of the programs of tests/class (one of which waits
# for input), and par_valeur itself under 5 more names. Its time is
# the median of hyperfine's runs of `par_valeur_tests --program=FOLDER`,
# natively, with the release build of the checker. The learner's is one
# `g++ -o par_valeur main.cpp`, then the checker on that program. The
# platform's folder is Moodle's download of students' sources (those of
# tests/class, main.cpp and tests/platform/class), one sub-folder each:
# the checker builds (one build a core) and checks them.
# Prints a table, writes the figures as JSON, and exits 1 when the class
# takes more than 15 s or the platform's folder more than 30 s.
set -euo pipefail
cd "$(dirname "$0")/.."
results=${1:-build/bench/results.json}
runs=${BENCH_RUNS:-5}
work=$(dirname "$results")

scripts/install-missing.sh cmake:cmake g++:g++ hyperfine:hyperfine jq:jq

echo "== building the checker and the class (release build)"
cmake -S . -B "$work/tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
mapfile -t targets < <(cmake --build "$work/tree" --target help | sed -n 's/^\.\.\. \(class_[a-z_]*\)$/\1/p')
cmake --build "$work/tree" --target par_valeur par_valeur_tests "${targets[@]}" >/dev/null
class="$work/class"
rm -rf "$class" && mkdir -p "$class"
cp "$work"/tree/tests/class/copies/* "$class/"
for n in 1 2 3 4 5; do cp "$work/tree/par_valeur" "$class/par_valeur_$n"; done
count=$(find "$class" -maxdepth 1 -type f -perm -u+x | wc -l)
checker=$work/tree/tests/par_valeur_tests

echo "== the class: $count programs, $runs runs"
hyperfine --shell=none --runs "$runs" --ignore-failure --style none --export-json "$work/class.json" \
  "$checker --program=$class" >/dev/null
class_s=$(jq -r '.results[0].median' "$work/class.json")

echo "== a platform's folder of students' sources, built and checked"
# One sub-folder a student, as Moodle names them: the 25 sources of the
# class, main.cpp, and the 7 hand-ins of the platform test.
platform="$work/platform"
rm -rf "$platform" && mkdir -p "$platform"
n=0
for source in tests/class/*.c tests/class/*.cpp main.cpp; do
  n=$((n + 1))
  folder="$platform/Eleve ${n}_$((1000 + n))_assignsubmission_file_"
  mkdir -p "$folder" && cp "$source" "$folder/"
done
cp -r tests/platform/class/* "$platform/"
platform_count=$(find "$platform" -mindepth 1 -maxdepth 1 -type d | wc -l)
hyperfine --shell=none --runs "$runs" --ignore-failure --style none --export-json "$work/platform.json" \
  "$checker --program=$platform" >/dev/null
platform_s=$(jq -r '.results[0].median' "$work/platform.json")

echo "== a learner's first build and check"
learner="$work/learner"
mkdir -p "$learner"
hyperfine --shell=bash --runs "$runs" --style none --export-json "$work/learner.json" \
  "g++ -o $learner/par_valeur main.cpp && $checker --program=$learner/par_valeur >/dev/null" >/dev/null
learner_s=$(jq -r '.results[0].median' "$work/learner.json")

printf '%-40s %10s\n' "what" "median"
printf '%-40s %8.2f s\n' "the class ($count programs)" "$class_s" \
  "a platform's folder ($platform_count sources)" "$platform_s" "g++ main.cpp, then the checker" "$learner_s"
jq -n --argjson class "$class_s" --argjson learner "$learner_s" --argjson count "$count" \
  --argjson platform "$platform_s" --argjson platform_count "$platform_count" \
  '{class_programs: $count, class_median_s: $class, platform_students: $platform_count,
    platform_median_s: $platform, learner_median_s: $learner}' >"$results"
echo "== figures in $results"
slow=0
if awk -v t="$class_s" 'BEGIN { exit !(t > 15) }'; then
  echo "bench: the class took ${class_s} s, more than 15 s" >&2
  slow=1
fi
if awk -v t="$platform_s" 'BEGIN { exit !(t > 30) }'; then
  echo "bench: the platform's folder took ${platform_s} s, more than 30 s" >&2
  slow=1
fi
exit "$slow"
