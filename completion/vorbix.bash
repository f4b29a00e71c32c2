# Bash completion for the Vorbix programs: vorbgen, vorbsift, vorbmix and vorbcheck.
# Installed as bash-completion/completions/vorbgen, with the other names linked to it.

# The generator's switches; those ending in ':' or taking a number get no space after them.
_vorbix_switches=(/STREAM /SPEECH /CO /TC /P /MX /MY /ANGLE /PR /SP /HAIKU /Q /R /NR /S /NS
  /C1 /C2 /A1 /A2 /A /NA /W: /MIN: /MIX /LF /BARE /?)
_vorbix_numbered=" /CO /TC /P /MX /MY /PR /SP /Q /S /MIN: /MIX /W: "

# Adds to COMPREPLY the options after $1 that start with it.
_vorbix_options() {
  local typed=$1 option
  shift
  for option; do
    if [[ $option == "$typed"* ]]; then COMPREPLY+=("$option"); fi
  done
}

# The word being completed as typed, from the start of the line: bash splits "/W:mine" at the
# colon, so the completion word alone would be "mine".
_vorbix_word() {
  local line=${COMP_LINE:0:COMP_POINT}
  printf '%s' "${line##*[[:space:]]}"
}

# The directory of the real file of the program typed as $1, links followed.
_vorbix_program_dir() {
  local program=$1
  [[ $program == */* ]] || program=$(type -P -- "$program") || return
  program=$(readlink -f -- "$program") || return
  printf '%s' "${program%/*}"
}

# The user's own Vorbix directory, as the programs find it.
_vorbix_user_dir() {
  if [[ -n ${VORBIX_HOME-} ]]; then
    [[ -d $VORBIX_HOME ]] && printf '%s' "$VORBIX_HOME"
    return
  fi
  local data=${XDG_DATA_HOME:-${HOME:+$HOME/.local/share}}
  [[ -n $data && -d $data/vorbix ]] && printf '%s' "$data/vorbix"
}

# Adds to COMPREPLY the word files (.dat and .tmp, any case) of the user directory and of the
# program's directory whose names start with $2, ignoring case; when none does, every file
# there that starts with it. $1 is the program as typed.
_vorbix_word_files() {
  local prefix=$2 dir file name
  local -a files=() others=()
  local lower_prefix=${prefix,,}
  for dir in "$(_vorbix_user_dir)" "$(_vorbix_program_dir "$1")"; do
    [[ -n $dir && -d $dir ]] || continue
    for file in "$dir"/*; do
      [[ -f $file && ! -x $file ]] || continue
      name=${file##*/}
      [[ ${name,,} == "$lower_prefix"* ]] || continue
      case ${name,,} in
        *.dat | *.tmp) files+=("$name") ;;
        *) others+=("$name") ;;
      esac
    done
  done
  ((${#files[@]})) || files=("${others[@]}")
  # One name found in both directories is offered once.
  local -A seen=()
  for name in "${files[@]}"; do
    [[ -n ${seen[$name]-} ]] && continue
    seen[$name]=1
    COMPREPLY+=("$name")
  done
}

_vorbix_vorbgen() {
  COMPREPLY=()
  local word
  word=$(_vorbix_word)
  local upper=${word^^}
  if [[ $upper == /W:* ]]; then
    # What bash replaces is the text after the last colon it splits at.
    local value=${word:3}
    _vorbix_word_files "$1" "$value"
    if [[ $COMP_WORDBREAKS != *:* ]]; then
      COMPREPLY=("${COMPREPLY[@]/#/${word:0:3}}")
    fi
    return
  fi
  local candidate rest
  if [[ $word == -* ]]; then
    _vorbix_options "$word" -h --help --version
    return
  fi
  [[ -z $word || $word == /* ]] || return
  local nospace=
  for candidate in "${_vorbix_switches[@]}"; do
    [[ $candidate == "$upper"* ]] || continue
    # The rest of the switch in the case of the last letter typed.
    rest=${candidate:${#word}}
    [[ $word =~ [a-z][^A-Za-z]*$ ]] && rest=${rest,,}
    candidate=$word$rest
    [[ $_vorbix_numbered == *" ${candidate^^} "* ]] && nospace=1
    # With a colon in a word, bash replaces only what follows the last one.
    if [[ $COMP_WORDBREAKS == *:* && $word == *:* ]]; then
      candidate=${candidate#"${word%"${word##*:}"}"}
    fi
    COMPREPLY+=("$candidate")
  done
  if [[ -n $nospace ]] && ((${#COMPREPLY[@]} == 1)); then
    compopt -o nospace 2>/dev/null
  fi
}

# File names, and the usual options while an option is typed.
_vorbix_files() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local -a options=(-h --help --version)
  [[ $1 == vorbcheck || $1 == */vorbcheck ]] && options+=(--dictionary)
  [[ $1 == vorbsift || $1 == */vorbsift ]] && options+=(/?)
  COMPREPLY=()
  if [[ $cur == -* || $cur == /\? ]]; then
    _vorbix_options "$cur" "${options[@]}"
    return
  fi
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}

# The picker takes two numbers: only its options are offered.
_vorbix_vorbmix() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  COMPREPLY=()
  [[ $cur == -* ]] && _vorbix_options "$cur" -h --help --version
}

complete -F _vorbix_vorbgen vorbgen
complete -F _vorbix_files vorbsift vorbcheck
complete -F _vorbix_vorbmix vorbmix
