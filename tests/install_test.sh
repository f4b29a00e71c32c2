#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs through their
# links in bin/ from other directories, as a user of the install would.
# Usage: install_test.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1
build=$2
header="Your Blurbit: (v$3)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install failed"
lib=$prefix/lib/vorbix
for file in vorbgen vorbsift vorbmix vorbcheck vorbgen.dat vorbgen.sen Vorbgen.Dct Vorbgen.Dct.COPYING; do
  [ -f "$lib/$file" ] || fail "$lib/$file is missing"
done
for program in vorbgen vorbsift vorbmix vorbcheck; do
  [ -L "$prefix/bin/$program" ] || fail "bin/$program is not a link"
  [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$lib/$program")" ] ||
    fail "bin/$program does not lead to $lib/$program"
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "the manual page $program.1 is missing"
  # Bash and fish load a completion by the command's name.
  [ -f "$prefix/share/bash-completion/completions/$program" ] ||
    fail "no bash completion for $program"
  [ -f "$prefix/share/fish/vendor_completions.d/$program.fish" ] ||
    fail "no fish completion for $program"
done
[ -f "$prefix/share/zsh/site-functions/_vorbix" ] || fail "no zsh completion"
if ls "$lib" "$prefix/bin" | grep -q scripted; then fail "a test program was installed"; fi
# The Debian package's files are a component of their own, left out here.
if [ -e "$prefix/games" ] || [ -e "$prefix/lib/games" ]; then fail "the package's files were installed"; fi

# Prints a quote through the link, from a directory that holds no data.
expect_quote() {
  local output
  output=$(cd "$work/elsewhere" && "$@") || fail "$* ended with code $?"
  grep -qF "$header" <<<"$output" || fail "$* printed no quote: $output"
  [ "$(tr -d '\r\n ' <<<"${output#*"$header"}")" != "" ] ||
    fail "$* printed an empty quote"
}
mkdir "$work/elsewhere"
expect_quote "$prefix/bin/vorbgen"

# The chooser finds its word file and writes its target through its link too.
(cd "$lib" && "$prefix/bin/vorbsift" x.dat >"$work/chooser.log") || fail "vorbsift failed"
[ -f "$lib/x.dat" ] || fail "vorbsift wrote no x.dat beside the programs"
expect_quote "$prefix/bin/vorbgen" /W:x.dat /Q2

# The links are relative: the installed tree still works after a move.
mv "$prefix" "$work/moved"
expect_quote "$work/moved/bin/vorbgen"

# A read-only install used from a home directory by someone who cannot write to it: their
# own Vorbix directory takes the targets and their own files. Run as an unprivileged user
# (root writes anywhere); where no such user can be had, this part is skipped.
chmod -R a-w "$work/moved"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
home=$work/home
mkdir -p "$home/project"
as_user=()
if [ "$(id -u)" = 0 ]; then
  user=vorbix-test
  if ! id "$user" >/dev/null 2>&1; then
    useradd --system --no-create-home --shell /usr/sbin/nologin "$user" 2>/dev/null || true
  fi
  if ! id "$user" >/dev/null 2>&1 || ! command -v setpriv >/dev/null; then
    echo "install layout and installed programs work (read-only install skipped: no user)"
    exit 0
  fi
  chown -R "$user" "$home"
  as_user=(setpriv --reuid="$(id -u "$user")" --regid="$(id -g "$user")" --clear-groups)
fi
bin=$work/moved/bin
as_user() {
  (cd "$home/project" && "${as_user[@]}" env -i PATH=/usr/bin:/bin HOME="$home" "$@")
}
# Without a user directory the chooser is refused and names the directory it cannot write.
errors=$(as_user "$bin/vorbsift" mine.dat 2>&1 >/dev/null) && fail "vorbsift wrote into the install"
grep -q "vorbsift: cannot write word file $work/moved/lib/vorbix/mine.dat: Permission denied" \
  <<<"$errors" || fail "vorbsift did not name the target: $errors"
as_user mkdir -p "$home/.local/share/vorbix"
as_user "$bin/vorbsift" mine.dat >/dev/null || fail "vorbsift failed with a user directory"
[ -f "$home/.local/share/vorbix/mine.dat" ] || fail "vorbsift wrote no mine.dat for the user"
expect_user_quote() {
  local output
  output=$(as_user "$@") || fail "$* ended with code $?"
  grep -qF "$header" <<<"$output" || fail "$* printed no quote: $output"
}
expect_user_quote "$bin/vorbgen" /W:mine.dat
for weights in "1 0" "0 1"; do
  rm -f "$home/.local/share/vorbix/vorbgen.tmp"
  # shellcheck disable=SC2086
  as_user "$bin/vorbmix" $weights >/dev/null 2>"$work/picker.err" || fail "vorbmix $weights failed"
  [ ! -s "$work/picker.err" ] || fail "vorbmix $weights: $(cat "$work/picker.err")"
  [ -f "$home/.local/share/vorbix/vorbgen.tmp" ] || fail "vorbmix $weights made no vorbgen.tmp"
  expect_user_quote "$bin/vorbgen" /W:vorbgen.tmp
done
# An own word file in the user directory replaces the installed one.
printf ':NOUN\r\nzeppelin\r\n:PLURAL\r\nzeppelins\r\n:END\r\n' |
  as_user tee "$home/.local/share/vorbix/vorbgen.dat" >/dev/null
as_user "$bin/vorbgen" /Q5 | grep -q zeppelin || fail "the user's vorbgen.dat was not read"
as_user "$bin/vorbcheck" >/dev/null || true
[ -z "$(ls "$home/project")" ] || fail "a file was left in the current directory"
echo "install layout and installed programs work, also read-only from a home directory"
