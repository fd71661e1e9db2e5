#!/usr/bin/env bash
# Runs a command on a terminal, a tmux pane (100 columns, UTF-8), and checks
# that the screen then shows each line given, as an extended regular
# expression: under Wine, Windows' console draws on it, so that what the
# checker writes there through WriteConsoleW is what a console user reads.
#
#   console-test.sh LINE-REGEX... -- COMMAND [ARG...]
set -euo pipefail
expected=()
while (($# > 0)) && [[ $1 != -- ]]; do
  expected+=("$1")
  shift
done
shift
work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'set -g status off\nset -g history-limit 1000\nset -g default-shell %s\n' "$(command -v bash)" >"$work/tmux.conf"
printf -v command '%q ' "$@"
printf -v status_file %q "$work/status"
# Under qemu-i386 (the 32-bit Wine) a process now and then hangs as it
# starts, on a busy machine: a command that has not ended after 60 s (it
# takes seconds) is ended with its terminal's whole session and made
# again, three times at most.
for attempt in 1 2 3; do
  LC_ALL=C.UTF-8 tmux -u -S "$socket" -f "$work/tmux.conf" new-session -d -x 100 -y 40 \
    "export LC_ALL=C.UTF-8; $command; echo \$? >$status_file.tmp; mv $status_file.tmp $status_file; exec sleep 600"
  for ((tenths = 0; tenths < 600; tenths++)); do
    [[ -f $work/status ]] && break
    sleep 0.1
  done
  [[ -f $work/status ]] && break
  session=$(tmux -S "$socket" display-message -p '#{pane_pid}')
  pkill -KILL -s "$session" 2>/dev/null || true
  tmux -S "$socket" kill-server 2>/dev/null || true
  echo "the command had not ended after 60 s (attempt $attempt)"
done
if [[ ! -f $work/status ]]; then
  echo "FAILED: the command had not ended after 60 s, three times"
  exit 1
fi
screen=$(tmux -S "$socket" capture-pane -p -S - -E -)
echo "screen (status $(<"$work/status")):"
while IFS= read -r line; do
  echo "  |$line"
done <<<"$screen"
failed=0
for regex in "${expected[@]}"; do
  if ! grep -Eq -- "$regex" <<<"$screen"; then
    echo "FAILED: no line matches $regex"
    failed=1
  fi
done
exit "$failed"
