#!/usr/bin/env bash
# A class as real classes are: 30 programs, among them an endless loop, a
# program that sleeps for ever and ignores SIGTERM, one that waits 2 s
# before a correct transcript, one that writes without end, and 26 correct
# or wrong ones (the first 25 of tests/class and par_valeur itself). Prints the
# checker's time and its peak memory (GNU time), and exits 1 when the class
# takes more than LIMIT_S (default 15) seconds or more than 64 MiB.
#
#   bench/hostile-class.sh [WORK]      (default: build/bench-hostile)
set -euo pipefail
cd "$(dirname "$0")/.."
work=${1:-build/bench-hostile}
limit_s=${LIMIT_S:-15}
limit_kib=$((64 * 1024))
mkdir -p "$work"

echo "== building the checker and the class (release build)"
cmake -S . -B "$work/tree" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
mapfile -t targets < <(cmake --build "$work/tree" --target help | sed -n 's/^\.\.\. \(class_[a-z_]*\)$/\1/p')
cmake --build "$work/tree" --target par_valeur par_valeur_tests "${targets[@]}" >/dev/null
class="$work/class"
rm -rf "$class" && mkdir -p "$class"
# The first 25 of tests/class, whatever it holds since.
find "$work/tree/tests/class/copies" -maxdepth 1 -type f -perm -u+x | sort | head -n 25 | xargs -I{} cp {} "$class/"
cp "$work/tree/par_valeur" "$class/par_valeur"
c++ -O2 -o "$class/waits_two_seconds" bench/class/waits_two_seconds.cpp
for name in loops sleeps_ignoring_sigterm floods; do
  cc -O2 -o "$class/$name" "bench/class/$name.c"
done
count=$(find "$class" -maxdepth 1 -type f -perm -u+x | wc -l)
checker=$work/tree/tests/par_valeur_tests

echo "== the class: $count programs, $(nproc) cores"
/usr/bin/time -v -o "$work/time.txt" "$checker" --lang=en "--program=$class" >"$work/class.txt" || true
cat "$work/class.txt"
seconds=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt" |
  awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }')
peak_kib=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
printf '%-32s %10s\n' "the class ($count programs)" "${seconds} s"
printf '%-32s %10s\n' "the checker's peak memory" "$((peak_kib / 1024)) MiB (${peak_kib} KiB)"
left=$(pgrep -af "$class/" || true)
if [ -n "$left" ]; then
  echo "bench: left running:" >&2
  echo "$left" >&2
  exit 1
fi
status=0
if awk -v t="$seconds" -v l="$limit_s" 'BEGIN { exit !(t > l) }'; then
  echo "bench: the class took ${seconds} s, more than ${limit_s} s" >&2
  status=1
fi
if [ "$peak_kib" -gt "$limit_kib" ]; then
  echo "bench: the checker's peak memory was ${peak_kib} KiB, more than 64 MiB" >&2
  status=1
fi
exit $status
