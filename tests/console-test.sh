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
LC_ALL=C.UTF-8 tmux -u -S "$socket" -f "$work/tmux.conf" new-session -d -x 100 -y 40 \
  "export LC_ALL=C.UTF-8; $command; echo \$? >$status_file.tmp; mv $status_file.tmp $status_file; exec sleep 600"
for ((tenths = 0; tenths < 1200; tenths++)); do
  [[ -f $work/status ]] && break
  sleep 0.1
done
if [[ ! -f $work/status ]]; then
  echo "FAILED: the command had not ended after 120 s"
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
