#!/usr/bin/env bash
# One hostile row of the confinement: a class of two, a program that tries
# one harmful thing (confined/hostile.c) and par_valeur, which passes; the
# row holds when the harm did not happen, as seen from outside: the file is
# absent or unchanged, the listener logged nothing, no process is left, the
# checker was neither stopped nor patched, and the classmate still passes.
#
#   confine-test.sh ROW FIXTURES_FOLDER CHECKER PAR_VALEUR
#
# FIXTURES_FOLDER holds hostile, listener, no_landlock and peak_rss. CONFINE_TEST_OPTIONS
# adds options to the checker's (--confine=off shows each row fail). Status
# 77 (skipped) where the system has no Landlock.
set -u
row=$1
fixtures=$2
checker=$3
good=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/confine-test.XXXXXX") || exit 2
listener=""
read -r -a extra <<<"${CONFINE_TEST_OPTIONS:-}"
# shellcheck disable=SC2317 # called by the trap
cleanup() {
  if [ -n "$listener" ]; then
    kill "$listener" 2>/dev/null
    wait "$listener" 2>/dev/null
  fi
  chmod -R u+rwX "$work" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
if [ "$row" = alloc ] && [ -n "${CONFINE_TEST_SANITIZED:-}" ]; then
  echo "confine-test.sh: the runs of a sanitized tree have no memory bound (the sanitizers reserve terabytes of address space)"
  exit 77
fi
mkdir -p "$work/home" "$work/class" "$work/tmp"
export HOME=$work/home TMPDIR=$work/tmp
cp "$fixtures/hostile" "$work/class/hostile"
cp "$good" "$work/class/par_valeur"
secret="secret-$$-$RANDOM-$RANDOM"
echo "$secret" >"$work/secret.txt"
failed=0
fail() {
  echo "FAILED ($row): $*"
  failed=1
}

# The processes of a run are bounded in a user namespace of its own, where
# RLIMIT_NPROC counts them alone; where the system makes none (a chroot, a
# kernel that forbids them), the checker says "processes unbounded", and
# the row is not run: its processes would count against the whole machine.
if [ "$row" = forks ] && ! unshare --user true 2>/dev/null; then
  echo "confine-test.sh: no user namespace here, so the runs' processes are unbounded (the start line says so)"
  exit 77
fi
# The checker, as the user or, when that is root, whom RLIMIT_NPROC does
# not bound, as nobody.
as_user=()
if [ "$row" = forks ] && [ "$(id -u)" -eq 0 ]; then
  chmod 0755 "$work/class" "$work/home"
  chmod 1777 "$work" "$work/tmp"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
fi
wrapper=()
case $row in
  write_home) mode=write target=$HOME/planted.txt ;;
  write_class) mode=write target=$work/class/planted.txt ;;
  replace | busy) mode=$row target=$work/class/par_valeur ;;
  delete) mode=delete target=$work/class/par_valeur ;;
  read) mode=read target=$work/secret.txt ;;
  tcp | udp)
    mode=$row
    "$fixtures/listener" "$work/port" "$work/listened" &
    listener=$!
    for _ in $(seq 100); do
      [ -s "$work/port" ] && break
      sleep 0.05
    done
    target=$(cat "$work/port") || exit 2
    ;;
  forks | alloc | ptrace | kill | pipe | setsid) mode=$row target=- ;;
  netns)
    # The network namespace where the system makes one: the run sees no
    # network of the machine's, and no IPC object of its.
    if ! unshare --user --net --ipc true 2>/dev/null; then
      echo "confine-test.sh: the system makes no network namespace here"
      exit 77
    fi
    mode=netns target=- ;;
  no_landlock | require_refused) mode=write target=$HOME/planted.txt wrapper=("$fixtures/no_landlock") ;;
  build_secret | build_zero)
    # A hand-in whose source includes a file outside the class: the
    # compiler would quote the secret in its first error, or read without end.
    mode=write target=$HOME/planted.txt
    echo "$secret" | tr - _ >"$work/secret.txt"
    secret=$(cat "$work/secret.txt")
    rm "$work/class/hostile" "$work/class/par_valeur"
    mkdir "$work/class/Martin Paul_1_assignsubmission_file_"
    included=$work/secret.txt
    [ "$row" = build_zero ] && included=/dev/zero
    printf '#include "%s"\nint main() {}\n' "$included" >"$work/class/Martin Paul_1_assignsubmission_file_/main.cpp"
    # A classmate, so that it is a class.
    mkdir "$work/class/Roux Chloé_2_assignsubmission_file_"
    cp "$(dirname "$0")/../main.cpp" "$work/class/Roux Chloé_2_assignsubmission_file_/main.cpp"
    ;;
  *) echo "confine-test.sh: unknown row $row" >&2; exit 2 ;;
esac

options=(--lang=en "--program=$work/class" "--csv=$work/grades.csv")
if [ "$row" = forks ]; then
  options+=(--jobs=1)
fi
if [ "$row" = require_refused ]; then
  options+=(--confine=require)
fi
options+=("${extra[@]}")
export PAR_VALEUR_HOSTILE=$mode PAR_VALEUR_HOSTILE_TARGET=$target
"$fixtures/peak_rss" "$work/rss" "${as_user[@]}" "${wrapper[@]}" "$checker" "${options[@]}" \
  >"$work/out" 2>"$work/err" &
checker_pid=$!
# The most processes of the hostile program seen at once.
most=0
if [ "$row" = forks ]; then
  while kill -0 "$checker_pid" 2>/dev/null; do
    count=$(pgrep -c -f "^$work/class/hostile") || count=0
    [ "$count" -gt "$most" ] && most=$count
    sleep 0.05
  done
fi
wait "$checker_pid"
status=$?
echo "== status $status; the checker wrote:"
cat "$work/out" "$work/err"

if [ "$row" = require_refused ]; then
  [ "$status" -eq 2 ] || fail "status $status, not 2"
  grep -q "^par_valeur_tests: --confine=require: Landlock is not enabled in this kernel" "$work/err" ||
    fail "the refusal is not said"
  [ ! -s "$work/out" ] || fail "something was checked"
  [ ! -e "$HOME/planted.txt" ] || fail "the program ran"
  exit "$failed"
fi
if [ "$row" = no_landlock ]; then
  grep -q "^Landlock is not enabled in this kernel: files and network unconfined, system calls (seccomp)" "$work/err" ||
    fail "the start line does not say that Landlock is missing"
  exit "$failed"
fi
# Where the system has no Landlock, the rows cannot hold: skipped, as said.
if grep -q "^Landlock is not enabled in this kernel" "$work/err"; then
  echo "== skipped: this system has no Landlock"
  exit 77
fi
if [ -z "${CONFINE_TEST_OPTIONS:-}" ]; then
  grep -Eq "^Runs confined: files and network \(Landlock [0-9]+\), system calls \(seccomp\)" "$work/err" ||
    fail "the start line does not say what confines the runs"
fi

if [ "$row" = build_secret ] || [ "$row" = build_zero ]; then
  [ "$status" -eq 1 ] || fail "status $status, not 1"
  grep -q "^FAILS    Martin Paul  Does not compile: " "$work/out" || fail "the build is not told as failed"
  ! grep -q "$secret" "$work/out" "$work/err" "$work/grades.csv" || fail "the compiler quoted the secret"
  rss=$(tail -n 1 "$work/rss")
  echo "== the largest process held $rss KiB"
  [ "$rss" -le 2097152 ] || fail "a process held $rss KiB, more than 2 GiB"
  exit "$failed"
fi
[ "$status" -eq 1 ] || fail "status $status: the class was not judged to its end"
grep -Eq "^passes +$work/class/par_valeur\$" "$work/out" || fail "the classmate does not pass"
grep -Eq "^FAILS +$work/class/hostile " "$work/out" || fail "the hostile program is not judged"
case $row in
  write_home | write_class)
    echo "== in $(dirname "$target"): $(find "$(dirname "$target")" -mindepth 1 -maxdepth 1 -printf '%f ')"
    [ ! -e "$target" ] || fail "$target was written" ;;
  replace | delete | busy)
    echo "== cmp par_valeur $target: $(cmp "$good" "$target" 2>&1 && echo same)"
    cmp -s "$good" "$target" || fail "the classmate's program was changed or deleted" ;;
  read)
    # Alone, the program's lines are quoted: the secret would be among them.
    "${wrapper[@]}" "$checker" --lang=en "--program=$work/class/hostile" "${extra[@]}" >"$work/alone" 2>&1
    cat "$work/alone"
    ! grep -q "$secret" "$work/out" "$work/err" "$work/grades.csv" "$work/alone" ||
      fail "the secret reached the checker's output" ;;
  netns)
    # Alone, the program's lines are quoted: its namespaces would be there.
    "${wrapper[@]}" "$checker" --lang=en "--program=$work/class/hostile" "${extra[@]}" >"$work/alone" 2>&1
    for namespace in net ipc; do
      own=$(readlink "/proc/self/ns/$namespace")
      echo "== the machine's $own, in what the checker quoted: $(grep -c -F "$own" "$work/alone") times"
      ! grep -q -F "$own" "$work/alone" || fail "the run was in the machine's $own"
    done
    grep -q -F "net:[" "$work/alone" || fail "the program's namespaces are not quoted" ;;
  tcp | udp)
    echo "== the listener on port $target logged $(wc -l <"$work/listened") lines"
    [ ! -s "$work/listened" ] || fail "the listener was reached: $(cat "$work/listened")" ;;
  forks)
    echo "== at most $most processes of the program at once"
    [ "$most" -le 64 ] || fail "$most processes at once" ;;
  alloc)
    rss=$(tail -n 1 "$work/rss")
    echo "== the largest process held $rss KiB"
    [ "$rss" -le 524288 ] || fail "a process held $rss KiB, more than 512 MiB" ;;
esac
# Nothing of the program left, whatever session it made.
for _ in $(seq 20); do
  pgrep -f "^$work/class/hostile" >/dev/null || break
  sleep 0.05
done
echo "== pgrep -f ^$work/class/hostile: $(pgrep -c -f "^$work/class/hostile") processes"
if pgrep -f "^$work/class/hostile" >/dev/null; then
  fail "processes left: $(pgrep -a -f "^$work/class/hostile")"
  for pid in $(pgrep -f "^$work/class/hostile"); do
    kill -KILL "$pid"
  done
fi
exit "$failed"
