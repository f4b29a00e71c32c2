#!/usr/bin/env bash
# The pause prompt on a real terminal: run the console probe in a detached tmux pane, type at
# it, and read the screen back. Shows that the prompt is erased after a key, that an arrow
# key is one key, that Ctrl-C at the prompt leaves the terminal with echo on, and that
# Ctrl-Z gives the terminal back in line mode until the program is continued.
# Usage: terminal_check.sh PATH_TO_CONSOLE_PROBE. Exits 77 (skipped) without tmux.
set -u
probe=$1
command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }

work=$(mktemp -d)
socket="$work/tmux.socket"
tmx() { tmux -S "$socket" -f /dev/null "$@"; }
cleanup() { tmx kill-server >/dev/null 2>&1; rm -rf "$work"; }
trap cleanup EXIT

# A session that lives as long as the check keeps the server up: killing the last session ends
# the server, and a session started at that moment can meet the server on its way out.
keep_server() { tmx has-session -t keep 2>/dev/null || tmx new-session -d -s keep "sleep 3600"; }
if ! keep_server 2>"$work/tmux.err"; then
  echo "tmux cannot start a terminal here ($(cat "$work/tmux.err")): skipped"
  exit 77
fi

failures=0
fail() { echo "FAIL: $*"; echo "--- screen:"; screen; echo "---"; failures=$((failures + 1)); }
screen() { tmx capture-pane -p -t check; }
# Waits up to ten seconds for the pane to show the pattern (an extended regular expression).
wait_for() {
  for _ in $(seq 200); do
    screen | grep -Eq -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

# A non-interactive shell runs the probe, so nothing but the probe itself can restore the
# terminal; a trap keeps the shell going after Ctrl-C to report the terminal's mode.
cat >"$work/run.sh" <<SCRIPT
trap 'echo interrupted' INT
"$probe" "\$1"
stty -a >"$work/stty.txt"
echo "shell done"
sleep 600
SCRIPT

# Runs the command in a fresh 80x24 session named check; a start that tmux refuses is tried
# again, since a busy machine can make the server slow to answer.
open_pane() {
  local attempt
  for attempt in 1 2 3; do
    tmx kill-session -t check >/dev/null 2>&1
    keep_server 2>/dev/null
    tmx new-session -d -s check -x 80 -y 24 "TERM=xterm $1" 2>"$work/tmux.err" && break
    echo "tmux refused to start a pane ($(tmux -V): $(cat "$work/tmux.err")), attempt $attempt"
    sleep 0.5
  done
  wait_for 'Pause- Space=Continue' || fail "no pause prompt"
}
start() { open_pane "sh $work/run.sh $1"; }

# Keys: an arrow key, a letter, a lone escape.
start 3
tmx send-keys -t check Up
wait_for '^key 0$' || fail "the arrow key did not read as key 0"
wait_for 'Pause-' || fail "no second prompt"
tmx send-keys -t check x
wait_for '^key 120$' || fail "the letter did not follow the arrow key"
tmx send-keys -t check Escape
wait_for '^probe done$' || fail "the probe did not end after three keys"
keys=$(screen | grep -E '^key ')
[ "$keys" = $'key 0\nkey 120\nkey 27' ] || fail "keys read: $(echo $keys)"
screen | grep -q 'Pause-' && fail "a pause prompt was left on the screen"
screen | head -1 | grep -q 'Vorbix console probe' || fail "no status line on the top row"
wait_for 'shell done' || fail "the shell did not go on"
grep -Eq '(^| )echo( |$)' "$work/stty.txt" || fail "echo is off after the probe"

# Ctrl-C at the prompt.
start 3
tmx send-keys -t check C-c
wait_for 'shell done' || fail "the probe did not end on Ctrl-C"
grep -q 'interrupted' <(screen) || fail "the probe was not interrupted"
grep -Eq '(^| )echo( |$)' "$work/stty.txt" || fail "echo is off after Ctrl-C: $(grep -o -- '-*echo ' "$work/stty.txt" | head -1)"
grep -Eq '(^| )icanon( |$)' "$work/stty.txt" || fail "line input is off after Ctrl-C"

# Ctrl-Z at the prompt, under a shell with job control: while the probe is stopped the
# terminal is back in line mode with echo, and once continued the probe reads keys again.
cat >"$work/stop.sh" <<SCRIPT
set -m
"$probe" 3
stty -a >"$work/stopped.txt"
echo "probe stopped"
fg >/dev/null
stty -a >"$work/stty.txt"
echo "shell done"
sleep 600
SCRIPT
rm -f "$work/stty.txt"
open_pane "bash $work/stop.sh"
tmx send-keys -t check C-z
wait_for 'probe stopped' || fail "the probe did not stop on Ctrl-Z"
grep -Eq '(^| )echo( |$)' "$work/stopped.txt" || fail "echo is off while the probe is stopped"
grep -Eq '(^| )icanon( |$)' "$work/stopped.txt" || fail "line input is off while the probe is stopped"
sleep 0.3
tmx send-keys -t check x
wait_for '^key 120$' || fail "no key read after continuing"
tmx send-keys -t check y z
wait_for 'shell done' || fail "the probe did not end after continuing"
grep -Eq '(^| )echo( |$)' "$work/stty.txt" || fail "echo is off after the continued probe"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "terminal check passed"
