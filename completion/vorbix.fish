# Fish completion for the Vorbix programs: vorbgen, vorbsift, vorbmix and vorbcheck.
# Installed as vendor_completions.d/vorbgen.fish, with the other names linked to it. Fish
# matches the switches ignoring case when no candidate matches in case.

# The user's own Vorbix directory, as the programs find it.
function __vorbix_user_dir
    if set -q VORBIX_HOME; and test -n "$VORBIX_HOME"
        test -d "$VORBIX_HOME"; and echo $VORBIX_HOME
        return
    end
    set -l data $XDG_DATA_HOME
    if test -z "$data"; and test -n "$HOME"
        set data $HOME/.local/share
    end
    test -n "$data"; and test -d $data/vorbix; and echo $data/vorbix
end

# The word files (.dat and .tmp, any case) of the user directory and of the program's
# directory (that of its real file, links followed), after the switch as typed; every file
# there when there is none.
function __vorbix_word_files
    set -l token (commandline -ct)
    set -l switch (string sub -l 3 -- $token)
    set -l program (commandline -opc)[1]
    string match -q '*/*' -- $program; or set program (command -v -- $program)
    set -l dirs (__vorbix_user_dir)
    if test -n "$program"
        set -a dirs (path dirname (path resolve -- $program))
    end
    set -l files
    set -l others
    for dir in $dirs
        for file in $dir/*
            test -f $file; and not test -x $file; or continue
            set -l name (path basename -- $file)
            if string match -qi -r '\.(dat|tmp)$' -- $name
                set -a files $name
            else
                set -a others $name
            end
        end
    end
    test (count $files) -gt 0; or set files $others
    printf '%s\n' $switch$files | sort -u
end

function __vorbix_typing_word_file
    string match -qi '/w:*' -- (commandline -ct)
end

complete -c vorbgen -f
complete -c vorbgen -n __vorbix_typing_word_file -a '(__vorbix_word_files)'
function __vorbix_switches
    printf '%s\t%s\n' \
        /STREAM 'stream mode: paragraphs of sentences' \
        /SPEECH 'speech mode: a stream that keeps to a topic' \
        /CO 'speech coherency: /CO#' \
        /TC 'topic change: /TC#' \
        /P 'a paragraph break before one in # sentences: /P#' \
        /MX 'maximum line length of a stream: /MX#' \
        /MY 'lines after which a stream ends: /MY#' \
        /ANGLE 'angled text' \
        /PR 'pause every # lines: /PR#' \
        /SP 'left margin of # spaces: /SP#' \
        /HAIKU 'three-line poems' \
        /Q 'number of quotes: /Q#' \
        /R 'repeat mode on' \
        /NR 'repeat mode off' \
        /S 'stir the random numbers: /S#' \
        /NS 'no stirring' \
        /C1 'colour set 1' \
        /C2 'colour set 2' \
        /A1 'ANSI colour codes' \
        /A2 'WWIV colour codes' \
        /A 'colour codes on' \
        /NA 'colour codes off' \
        /W: 'word file: /W:FILE' \
        /MIN: 'lowest template used: /MIN:#' \
        /MIX 'accepted and ignored' \
        /LF 'bare line feeds' \
        /BARE 'the quote alone' \
        '/?' 'usage screen'
end
complete -c vorbgen -n 'not __vorbix_typing_word_file' -a '(__vorbix_switches)'
complete -c vorbgen -s h -l help -d 'usage'
complete -c vorbgen -l version -d 'version'

for program in vorbsift vorbmix vorbcheck
    complete -c $program -s h -l help -d 'short usage'
    complete -c $program -l version -d 'version'
end
complete -c vorbsift -a "'/?'" -d 'usage'
complete -c vorbmix -f
complete -c vorbcheck -l dictionary -F -d 'check a dictionary'
