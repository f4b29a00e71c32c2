#!/usr/bin/env bash
# Builds the Debian package of a configured build directory and checks it: its exact file
# list, owners and modes, stripped programs, the changelog's version, that the programs run
# from the unpacked tree, and lintian's verdict where lintian is installed. Skipped where
# dpkg-deb is absent.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: check_package.sh BUILD_DIR}
if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb is not installed: the package is not checked"
  exit 0
fi
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

cmake --build "$build" --target package >"$build/package.log" 2>&1 ||
  { cat "$build/package.log"; echo "FAIL: the package was not made" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/vorbix_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "FAIL: no $deb" >&2; exit 1; }
echo "made $deb"

# Every entry, with its kind and target: a new, lost or moved file fails.
games='lib/games/vorbix'
expected="./usr/
./usr/games/
./usr/games/vorbcheck -> ../$games/vorbcheck
./usr/games/vorbgen -> ../$games/vorbgen
./usr/games/vorbmix -> ../$games/vorbmix
./usr/games/vorbsift -> ../$games/vorbsift
./usr/lib/
./usr/lib/games/
./usr/$games/
./usr/$games/Vorbgen.Dct -> ../../../share/games/vorbix/Vorbgen.Dct
./usr/$games/vorbcheck
./usr/$games/vorbgen
./usr/$games/vorbgen.dat -> ../../../share/games/vorbix/vorbgen.dat
./usr/$games/vorbgen.sen -> ../../../share/games/vorbix/vorbgen.sen
./usr/$games/vorbmix
./usr/$games/vorbsift
./usr/share/
./usr/share/bash-completion/
./usr/share/bash-completion/completions/
./usr/share/bash-completion/completions/vorbcheck -> vorbgen
./usr/share/bash-completion/completions/vorbgen
./usr/share/bash-completion/completions/vorbmix -> vorbgen
./usr/share/bash-completion/completions/vorbsift -> vorbgen
./usr/share/doc/
./usr/share/doc/vorbix/
./usr/share/doc/vorbix/changelog.gz
./usr/share/doc/vorbix/copyright
./usr/share/fish/
./usr/share/fish/vendor_completions.d/
./usr/share/fish/vendor_completions.d/vorbcheck.fish -> vorbgen.fish
./usr/share/fish/vendor_completions.d/vorbgen.fish
./usr/share/fish/vendor_completions.d/vorbmix.fish -> vorbgen.fish
./usr/share/fish/vendor_completions.d/vorbsift.fish -> vorbgen.fish
./usr/share/games/
./usr/share/games/vorbix/
./usr/share/games/vorbix/Vorbgen.Dct
./usr/share/games/vorbix/vorbgen.dat
./usr/share/games/vorbix/vorbgen.sen
./usr/share/man/
./usr/share/man/man1/
./usr/share/man/man1/vorbcheck.1.gz
./usr/share/man/man1/vorbgen.1.gz
./usr/share/man/man1/vorbmix.1.gz
./usr/share/man/man1/vorbsift.1.gz
./usr/share/zsh/
./usr/share/zsh/vendor-completions/
./usr/share/zsh/vendor-completions/_vorbix"
listing=$(dpkg-deb --contents "$deb")
got=$(awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' <<<"$listing" | sort)
if [ "$got" != "$(sort <<<"$expected")" ]; then
  fail "the file list differs:"
  diff <(sort <<<"$expected") <(echo "$got") >&2 || true
fi

# Owned by root; directories and programs 755, other files 644, links as links.
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case $mode in
    d*) [ "$mode" = drwxr-xr-x ] || fail "$path has mode $mode" ;;
    l*) ;;
    *)
      if [[ $path == ./usr/$games/* ]]; then want=-rwxr-xr-x; else want=-rw-r--r--; fi
      [ "$mode" = "$want" ] || fail "$path has mode $mode, not $want"
      ;;
  esac
done <<<"$listing"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb --extract "$deb" "$unpacked"
for program in vorbgen vorbsift vorbmix vorbcheck; do
  file=$unpacked/usr/$games/$program
  if readelf --sections --wide "$file" | grep -qE '\.symtab|\.debug_'; then
    fail "$program is not stripped"
  fi
  echo "$program: $(stat -c %s "$file") bytes"
done
changelog=$(gzip -dc "$unpacked/usr/share/doc/vorbix/changelog.gz" | head -n 1)
[[ $changelog == "vorbix ($version) "* ]] ||
  fail "the changelog's latest entry is not version $version: $changelog"
grep -q '^License: WordNet-3.0' "$unpacked/usr/share/doc/vorbix/copyright" ||
  fail "the copyright file holds no WordNet licence"

# The programs find their data through the links of the unpacked tree, as installed.
quote=$(cd / && "$unpacked/usr/games/vorbgen" /LF) || fail "vorbgen ended with code $?"
grep -q "Your Blurbit: (v$version)" <<<"$quote" || fail "vorbgen printed no quote: $quote"
"$unpacked/usr/games/vorbcheck" >/dev/null || fail "vorbcheck finds fault with the shipped data"

if command -v lintian >/dev/null; then
  lintian_status=0
  report=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
  # Running as root only makes lintian say so.
  grep -v '^running with root privileges' <<<"$report" || true
  [ $lintian_status = 0 ] || fail "lintian reports an error"
else
  echo "lintian is not installed: not run"
fi
[ $status = 0 ] && echo "the package is sound"
exit $status
