#!/usr/bin/env bash
# The cost of one run of par_valeur, side by side with references measured
# in the same run: a dynamically linked build of the same source, and
# /bin/true, a process that does nothing.
#
#   bench/run.sh [RESULTS.json]      (default: build/bench/results.json)
#
# For each program: user-space instructions per run (valgrind's callgrind;
# the same count from run to run), median wall time over many runs after
# warm-up runs (hyperfine), peak resident memory (GNU time) and file size.
# Prints a table with the ratios to /bin/true, writes the figures as JSON,
# and exits 1 when one of the targets below does not hold.
set -euo pipefail
cd "$(dirname "$0")/.."
results=${1:-build/bench/results.json}
runs=${BENCH_RUNS:-2000}

scripts/install-missing.sh cmake:cmake g++:g++ valgrind:valgrind \
  hyperfine:hyperfine time:/usr/bin/time jq:jq

echo "== building the default (release) build, and the same linked dynamically"
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
cmake -S . -B build/bench/dynamic -DCMAKE_BUILD_TYPE=Release -DPAR_VALEUR_STATIC=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build build/bench/dynamic --target par_valeur >/dev/null

names=(default dynamic true)
declare -A program=([default]=build/release/par_valeur [dynamic]=build/bench/dynamic/par_valeur
  [true]=/bin/true)
declare -A instructions wall_us rss_kib size_bytes
work=$(dirname "$results")
mkdir -p "$work"

echo "== instructions (callgrind)"
for name in "${names[@]}"; do
  log="$work/callgrind-$name.log"
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind-$name.out" "${program[$name]}" \
    >/dev/null 2>"$log"
  instructions[$name]=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log")
done

# The machine's speed drifts over seconds, so the wall-time runs come in
# rounds that take the three programs in turn, each round in another order,
# and the median is taken over every run of all rounds.
rounds=10
per_round=$((runs / rounds))
echo "== wall time (hyperfine: $rounds rounds of $per_round runs each, after warm-up runs)"
: >"$work/wall-times.txt"
for round in $(seq 0 $((rounds - 1))); do
  order=()
  for k in 0 1 2; do order+=("${program[${names[(round + k) % 3]}]}"); done
  hyperfine --shell=none --warmup 20 --runs "$per_round" --style none --export-json "$work/hyperfine.json" \
    "${order[@]}" >/dev/null 2>"$work/hyperfine.log"
  # Each run's time, as "command<TAB>seconds" lines.
  jq -r '.results[] | .command as $command | .times[] | "\($command)\t\(.)"' "$work/hyperfine.json" \
    >>"$work/wall-times.txt"
done
for name in "${names[@]}"; do
  wall_us[$name]=$(awk -F '\t' -v cmd="${program[$name]}" '$1 == cmd { print $2 }' "$work/wall-times.txt" | sort -g |
    awk '{ t[NR] = $1 } END { m = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.1f", m * 1e6 }')
done

echo "== peak resident memory (GNU time, the largest of 20 runs) and file size"
for name in "${names[@]}"; do
  peak=0
  for _ in $(seq 20); do
    kib=$(/usr/bin/time -f %M "${program[$name]}" 2>&1 >/dev/null | tail -1)
    ((kib > peak)) && peak=$kib
  done
  rss_kib[$name]=$peak
  size_bytes[$name]=$(stat -L -c %s "${program[$name]}")
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo
printf '%-9s %14s %8s %12s %8s %10s %8s %12s %8s\n' program instructions x/true "median us" x/true \
  "peak KiB" x/true "size bytes" x/true
for name in "${names[@]}"; do
  printf '%-9s %14s %8s %12s %8s %10s %8s %12s %8s\n' "$name" \
    "${instructions[$name]}" "$(ratio "${instructions[$name]}" "${instructions[true]}")" \
    "${wall_us[$name]}" "$(ratio "${wall_us[$name]}" "${wall_us[true]}")" \
    "${rss_kib[$name]}" "$(ratio "${rss_kib[$name]}" "${rss_kib[true]}")" \
    "${size_bytes[$name]}" "$(ratio "${size_bytes[$name]}" "${size_bytes[true]}")"
done

programs_json=$(for name in "${names[@]}"; do
  jq -n --arg name "$name" --arg path "${program[$name]}" --argjson instructions "${instructions[$name]}" \
    --argjson median_wall_us "${wall_us[$name]}" --argjson peak_rss_kib "${rss_kib[$name]}" \
    --argjson size_bytes "${size_bytes[$name]}" \
    '{($name): {path: $path, instructions: $instructions, median_wall_us: $median_wall_us,
                peak_rss_kib: $peak_rss_kib, size_bytes: $size_bytes}}'
done | jq -s 'add')
jq -n --arg date "$(date -u +%Y-%m-%dT%H:%M:%SZ)" \
  --arg commit "$(git describe --always --dirty 2>/dev/null || echo unknown)" \
  --arg machine "$(sed -n 's/^model name[^:]*: //p' /proc/cpuinfo | head -1), $(nproc) cores, $(uname -sr)" \
  --argjson wall_time_runs "$runs" --argjson programs "$programs_json" \
  '{date: $date, commit: $commit, machine: $machine, wall_time_runs: $wall_time_runs, programs: $programs}' \
  >"$results"
echo
echo "figures written to $results"

echo
echo "== targets"
failed=0
check() { # description, awk condition
  if awk "BEGIN { exit !($2) }"; then echo "ok    $1"; else echo "MISS  $1"; failed=1; fi
}
check "instructions <= 0.8 x /bin/true" "${instructions[default]} <= 0.8 * ${instructions[true]}"
check "instructions <= 0.1 x dynamic build" "${instructions[default]} <= 0.1 * ${instructions[dynamic]}"
check "median wall time <= /bin/true" "${wall_us[default]} <= ${wall_us[true]}"
check "peak resident memory <= 1.5 MiB" "${rss_kib[default]} <= 1536"
exit "$failed"
