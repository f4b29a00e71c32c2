#!/usr/bin/env bash
# The pause prompt on a real terminal: run the console probe in a detached tmux pane, type at
# it, and read the screen back. Shows that the prompt is erased after a key, that an arrow
# key is one key, that Ctrl-C at the prompt leaves the terminal with echo on, and that
# Ctrl-Z gives the terminal back in line mode until the program is continued. Given the
# generator and a directory with its data files, also shows that output to a pipe leaves the
# screen alone and that colour output leaves the shell's prompt in the default colours.
# Usage: terminal_check.sh PATH_TO_CONSOLE_PROBE [PATH_TO_VORBGEN DATA_DIRECTORY].
# Exits 77 (skipped) without tmux.
set -u
probe=$1
generator=${2:-}
data=${3:-}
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
# The same for a command that shows no pause prompt: waits for the text it ends with.
open_plain_pane() {
  tmx kill-session -t check >/dev/null 2>&1
  keep_server 2>/dev/null
  tmx new-session -d -s check -x 80 -y 24 "TERM=xterm $1" || fail "tmux refused a pane"
  wait_for "$2" || fail "the pane never showed $2"
}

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

if [ -n "$generator" ]; then
  mkdir "$work/gen"
  cp "$generator" "$work/gen/vorbgen"
  cp "$data/vorbgen.dat" "$data/vorbgen.sen" "$work/gen/"
  # Output to a pipe: the status line is not drawn over the top row.
  open_plain_pane "sh -c 'clear; echo top row; $work/gen/vorbgen /Q2 | cat >/dev/null; \
echo piped; sleep 600'" '^piped$'
  [ "$(screen | head -1)" = "top row" ] || fail "output to a pipe drew over the top row"
  # Colour output on the terminal: what follows it is in the default colours again.
  open_plain_pane "sh -c '$work/gen/vorbgen /A /Q1; echo prompt; sleep 600'" '^prompt$'
  after=$(tmx capture-pane -p -e -t check | grep 'prompt$' | tail -1)
  # tmux marks a return to the defaults with ESC[0m, ESC[39m and ESC[49m only.
  [ "$(printf '%s' "$after" | sed 's/\x1b\[\(0\|39\|49\)m//g')" = "prompt" ] ||
    fail "the prompt after colour output is not in the default colours: $(printf '%s' "$after" | cat -v)"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "terminal check passed"
