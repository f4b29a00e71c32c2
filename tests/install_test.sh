#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed programs through their
# links in bin/ from other directories, as a user of the install would.
# Usage: install_test.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || fail "install failed"
lib=$prefix/lib/vorbix
for file in vorbgen vorbsift vorbmix vorbgen.dat vorbgen.sen Vorbgen.Dct; do
  [ -f "$lib/$file" ] || fail "$lib/$file is missing"
done
for program in vorbgen vorbsift vorbmix; do
  [ -L "$prefix/bin/$program" ] || fail "bin/$program is not a link"
  [ "$(readlink -f "$prefix/bin/$program")" = "$(readlink -f "$lib/$program")" ] ||
    fail "bin/$program does not lead to $lib/$program"
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "the manual page $program.1 is missing"
done
if ls "$lib" "$prefix/bin" | grep -q scripted; then fail "a test program was installed"; fi

# Prints a quote through the link, from a directory that holds no data.
expect_quote() {
  local output
  output=$(cd "$work/elsewhere" && "$@") || fail "$* ended with code $?"
  grep -q "Your Blurbit: (v4.31)" <<<"$output" || fail "$* printed no quote: $output"
  [ "$(tr -d '\r\n ' <<<"${output#*Your Blurbit: (v4.31)}")" != "" ] ||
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
echo "install layout and installed programs work"
