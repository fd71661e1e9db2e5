#!/usr/bin/env bash
# Runs the program on a terminal, where users read it, and checks what the
# screen then shows: the five lines of the transcript and nothing else,
# neither from standard output nor from standard error, which shares the
# terminal. The terminal is a tmux pane, 100 columns by 12 lines; under
# Wine, Windows' console draws on it. Then the program must have exited 0.
#
#   terminal-test.sh [EMULATOR...] PROGRAM
set -euo pipefail
work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# The pane's shell runs the command, keeps its status, and waits to be
# killed, so that the screen stays as the program left it. The program has
# the terminal on all three streams, as in a console: one that reads its
# standard input there waits for a key that never comes, and fails below.
printf 'set -g status off\nset -g history-limit 1000\nset -g default-shell %s\n' "$(command -v bash)" >"$work/tmux.conf"
printf -v command '%q ' "$@"
printf -v status_file %q "$work/status"
run_on_terminal() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -f "$work/status"
  tmux -S "$socket" -f "$work/tmux.conf" new-session -d -x 100 -y 12 \
    "$command; echo \$? >$status_file.tmp; mv $status_file.tmp $status_file; exec sleep 600"
  for ((tenths = 0; tenths < 1200; tenths++)); do
    [[ -f $work/status ]] && return 0
    sleep 0.1
  done
  echo "FAILED: the program had not ended after 120 s"
  exit 1
}
# Under Wine, its server kills a process that has not left 1 s after its
# end, and Wine's loader can crash as a process ends (wine-run.sh); on a
# terminal wine-run.sh makes a run once, so such a run is made again here,
# up to five times, 5 s apart (such kills come in bursts, while the machine
# is busiest), said on the test's output. The last status counts: a
# program that itself ends so ends so each time, and fails.
attempt=1
while :; do
  run_on_terminal
  status=$(<"$work/status")
  if [[ $(basename "$1") != wine-run.sh ]] || { ((status != 137)) && ((status != 139)); } || ((attempt == 5)); then
    break
  fi
  echo "Wine ended the run at its end (status $status); made again"
  attempt=$((attempt + 1))
  sleep 5
done
# The whole pane, with what scrolled off it; lines come without their
# trailing blanks, and the empty lines below the text are dropped.
screen=$(tmux -S "$socket" capture-pane -p -S - -E -)
# (A loop rather than mapfile, which macOS's bash 3.2 lacks.)
lines=()
while IFS= read -r line; do
  lines+=("$line")
done <<<"$screen"
echo "screen:"
printf '  |%s\n' "${lines[@]}"

failed=0
fail() {
  echo "FAILED: $*"
  failed=1
}
((status == 0)) || fail "exit status $status"

# Each address as the stream writes an untyped pointer: 0x, lower-case
# hexadecimal, no leading zero. (Their width is the suite's to check.)
address="0x[1-9a-f][0-9a-f]{0,15}"
expected=(
  "^ adresse de i : ($address)\$"
  "^ dans main\\(\\), valeur de i avant fonc\\(\\) 4\$"
  "^adresse de j : ($address) dans fonc\\(\\), valeur de j avant increment : 4\$"
  "^ dans fonc\\(\\), valeur de j apres increment : 5\$"
  "^ dans main\\(\\), valeur de i apres fonc\\(\\) 4\$"
)
if ((${#lines[@]} != ${#expected[@]})); then
  fail "${#lines[@]} lines on the screen, not ${#expected[@]}"
fi
addresses=()
for n in "${!expected[@]}"; do
  if [[ ${lines[n]:-} =~ ${expected[n]} ]]; then
    [[ -z ${BASH_REMATCH[1]:-} ]] || addresses+=("${BASH_REMATCH[1]}")
  else
    fail "line $((n + 1)) does not match ${expected[n]}"
  fi
done
if ((${#addresses[@]} == 2)) && [[ ${addresses[0]} == "${addresses[1]}" ]]; then
  fail "j is at the address of i: it must be a copy"
fi
((failed == 0)) && echo "the five lines, and status 0"
exit "$failed"
