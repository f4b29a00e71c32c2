#!/usr/bin/env bash
# The shell completions of an install into a temporary prefix, loaded the way the shells load
# them from PREFIX/share named in XDG_DATA_DIRS: bash through bash-completion's loader, fish
# through its vendor directory. Skipped (77) where bash-completion is absent;
# the fish and zsh parts are skipped where those shells are.
# Usage: completion_test.sh CMAKE BUILD_DIR
set -euo pipefail
loader=/usr/share/bash-completion/bash_completion
[ -f "$loader" ] || { echo "bash-completion is not installed"; exit 77; }
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  status=1
}
status=0

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
mkdir -p "$work/home/vorbix" "$work/files"
touch "$work/home/vorbix/mine.dat" "$work/home/vorbix/notes.txt" "$work/files/first.dat"

# Prints the completions bash offers for the command line $1 (the cursor at its end), one a
# line, in the order given.
bash_complete() {
  env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" VORBIX_HOME="$work/home/vorbix" \
    XDG_DATA_DIRS="$prefix/share" LINE="$1" bash --norc --noprofile -c '
    source '"$loader"'
    read -r -a COMP_WORDS <<<"${LINE//:/ : }"
    [[ $LINE == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$LINE
    COMP_POINT=${#LINE}
    __load_completion "${COMP_WORDS[0]}" || { echo "no completion loaded"; exit 1; }
    spec=$(complete -p "${COMP_WORDS[0]}")
    function=${spec##*-F }
    function=${function%% *}
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}"'
}

# Each case: the command line, then the completions expected (sorted, one a line).
check_bash() {
  local line=$1 expected got
  shift
  expected=$(printf '%s\n' "$@" | sort)
  got=$(bash_complete "$line" | sort) || true
  [ "$got" = "$expected" ] || fail "bash, '$line': expected [$expected], got [$got]"
}
# Switches in the case they are typed in, with the "/" they start with.
check_bash "vorbgen /STR" /STREAM
check_bash "vorbgen /str" /stream
check_bash "vorbgen /Sp" /Speech /Sp
check_bash "vorbgen /HAIKU /a" /a1 /a2 /a /angle
check_bash "vorbgen /BA" /BARE
check_bash "vorbgen /l" /lf
check_bash "vorbgen /MI" /MIN: /MIX
check_bash "vorbgen --ver" --version
check_bash "vorbgen -" -h --help --version
check_bash "vorbgen stream"
# Word files of the user directory and of the program's: bash replaces what follows the
# colon, in any case of the switch and of the name.
check_bash "vorbgen /W:" mine.dat vorbgen.dat
check_bash "vorbgen /w:MI" mine.dat
check_bash "vorbgen /W:no" notes.txt
check_bash "vorbgen /W:zz"
# The other programs through their linked completion files.
check_bash "vorbcheck --dic" --dictionary
check_bash "vorbcheck $work/files/fi" "$work/files/first.dat"
check_bash "vorbsift $work/files/" "$work/files/first.dat"
check_bash "vorbsift -" -h --help --version
check_bash "vorbmix 1 -" -h --help --version
check_bash "vorbmix 1 "

if command -v fish >/dev/null; then
  fish_complete() {
    env -i PATH="$prefix/bin:/usr/bin:/bin" HOME="$work/home" VORBIX_HOME="$work/home/vorbix" \
      XDG_DATA_DIRS="$prefix/share" XDG_CONFIG_HOME="$work/config" fish \
      -c "complete -C '$1'" | cut -f1 | sort
  }
  got=$(fish_complete "vorbgen /str")
  [ "$got" = /STREAM ] || fail "fish, 'vorbgen /str': got [$got]"
  got=$(fish_complete "vorbgen /w:m" | tr '\n' ' ')
  [ "$got" = "/w:mine.dat " ] || fail "fish, 'vorbgen /w:m': got [$got]"
  got=$(fish_complete "vorbcheck --dic")
  [ "$got" = --dictionary ] || fail "fish, 'vorbcheck --dic': got [$got]"
else
  echo "fish is not installed: its completion is not tried"
fi
if command -v zsh >/dev/null; then
  zsh -n "$prefix/share/zsh/site-functions/_vorbix" || fail "zsh cannot read _vorbix"
else
  echo "zsh is not installed: its completion is not read"
fi
exit $status
