#!/bin/sh
# encircle.exe at a real Windows console: Wine started at a terminal gives the
# program one, and a tmux pane is that terminal. Checks that the screen is
# cleared (without starting the command interpreter planted in the current
# folder and named by COMSPEC and PATH), the prompts and the typical run, and
# the wait after the limit; started from a batch file, the clear of lines the
# console already holds and the type-ahead past the limit that must not reach
# the next command; Ctrl-C at a prompt, which ends the run with status 1; and,
# started from a launcher named explorer.exe as from a
# double-click, the window that waits for Enter before it closes; and a
# failure's reason in German, on the console and in a file.
# Usage: windows_console_test.sh WINE ENCIRCLE.EXE PLANTED-INTERPRETER.EXE EXPLORER.EXE LINE-INPUT-OFF.EXE
#        WORK-FOLDER WINE-PREFIX
# (the fixture "wine" makes the prefix ready beforehand; a new one is made here
# if need be, at the cost of many seconds)
set -eu
wine=$1 program=$(realpath "$2") interpreter=$3 explorer=$(realpath "$4") line_input_off=$(realpath "$5") work=$6 prefix=$7
wineserver=$(dirname "$wine")/wineserver

rm -rf "$work"
mkdir -p "$work/planted" "$work/locale" "$prefix"
cp "$interpreter" "$work/planted/cmd.exe"
cp "$interpreter" "$work/planted/command.com"
# A prefix of its own: the planted interpreter goes into its registry, which
# is where Wine takes COMSPEC and PATH from.
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
"$wineserver" -p
planted=$("$wine" winepath -w "$work/planted" 2>/dev/null | tr -d '\r')
"$wine" reg add 'HKCU\Environment' /v COMSPEC /d "$planted\\cmd.exe" /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Environment' /v PATH /d "$planted" /f >/dev/null 2>&1
# The launcher starts the program by its Windows path, as Explorer does.
windows_program=$("$wine" winepath -w "$program" 2>/dev/null | tr -d '\r')
printf '100\r\n200\r\n\r\n' >"$work/planted/stations.txt"
# A batch file run by Wine's own cmd: two lines on the console first, the
# program, a line that shows it has ended, then a command that reads the
# console after it.
printf '@echo off\r\necho before one\r\necho before two\r\n"%s"\r\necho ended\r\nset /p after=\r\necho after=[%%after%%]\r\n' \
    "$windows_program" >"$work/planted/session.bat"
batch="'$wine' 'C:\\windows\\system32\\cmd.exe' /c session.bat"

# tmux keeps its socket in the work folder, not in /tmp; but a socket's path
# holds at most 107 bytes, so from a deep checkout it goes in a folder of
# its own in /tmp, removed at the end.
server=encircle-console-$$
sockets=$work
[ "${#work}" -le 70 ] || sockets=$(mktemp -d /tmp/encircle-tmux.XXXXXX)
export TMUX_TMPDIR="$sockets"
finish() {
    tmux -L "$server" kill-server 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
    [ "$sockets" = "$work" ] || rm -rf "$sockets"
}
trap finish EXIT

fail() {
    echo "console test: $1" >&2
    echo "--- the screen:" >&2
    tmux -L "$server" capture-pane -p -t console >&2 || true
    exit 1
}

screen() {
    tmux -L "$server" capture-pane -p -t console
}

# Waits until the screen's last non-empty line is the given text: the screen
# is the event waited for, and the deadline only ends a test that would hang,
# long after a loaded machine has shown it.
wait_for_last_line() {
    deadline=$(($(date +%s) + 90))
    while [ "$(screen | grep -v '^$' | tail -n 1)" != "$1" ]; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "never showed: $1"
        sleep 0.05
    done
}

# Types an entry and the key that ends it: Enter, or the key named.
type_entry() {
    if [ -n "$1" ]; then
        tmux -L "$server" send-keys -t console -l "$1"
    fi
    tmux -L "$server" send-keys -t console "${2:-Enter}"
}

# A session that only keeps the tmux server up: with none left, the server
# exits as the last one is killed, and a new-session made at that moment
# reaches the dying server and fails ("server exited unexpectedly"; 2 in
# 1,000 here under load, none in 3,000 with this session).
tmux -L "$server" new-session -d -s keeper "sleep 3600"

# The pane shows some lines first, which the clear must take away. The
# arguments are how the program is started, from the planted folder.
start() {
    tmux -L "$server" kill-session -t console 2>/dev/null || true
    tmux -L "$server" new-session -d -x 100 -y 40 -s console \
        "cd '$work/planted' && echo before one && echo before two && $*; echo \"exit status \$?\"; sleep 600"
}
directly="'$wine' '$program'"
from_explorer="'$wine' '$explorer' '$windows_program'"
with_line_input_off="'$wine' '$line_input_off' '$windows_program'"

north='North coordinate (ENT to quit)'
east='East coordinate'

# Stations 100 200, 101 201, ..., each value at its prompt, each ended by
# Enter or the key named.
type_stations() {
    i=0
    while [ "$i" -lt "$1" ]; do
        wait_for_last_line "$north"
        type_entry "$((100 + i))" "${2:-Enter}"
        wait_for_last_line "$east"
        type_entry "$((200 + i))" "${2:-Enter}"
        i=$((i + 1))
    done
}

# 100, 200, 300, 400, each at its prompt, then Enter alone.
type_typical_run() {
    for prompt_and_entry in "$north:100" "$east:200" "$north:300" "$east:400" "$north:"; do
        wait_for_last_line "${prompt_and_entry%:*}"
        type_entry "${prompt_and_entry##*:}"
    done
}

# The typical run.
start "$directly"
wait_for_last_line "$north"
screen | grep -q before && fail "the screen was not cleared"
[ "$(screen | head -n 1)" = "$north" ] || fail "the prompt is not at the top of the cleared screen"
type_typical_run
wait_for_last_line "exit status 0"
expected="$north
100
$east
200
$north
300
$east
400
$north

North center = 200; E center = 300; radius = 19.569658 nautical miles.
exit status 0"
[ "$(screen | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}')" = "$expected" ] || fail "the typical run differs"

result='North center = 200; E center = 300; radius = 19.569658 nautical miles.'
close='Press Enter to close this window.'

# Ctrl-C at a prompt cancels the run: status 1, and no result.
start "$directly"
wait_for_last_line "$north"
type_entry 100
wait_for_last_line "$east"
tmux -L "$server" send-keys -t console C-c
wait_for_last_line "exit status 1"
! screen | grep -q 'North center' || fail "a result was written after Ctrl-C"

# From Explorer the window closes with the program: it waits for Enter first.
start "$from_explorer"
type_typical_run
wait_for_last_line "$close"
[ "$(screen | grep -v '^$' | tail -n 2 | head -n 1)" = "$result" ] || fail "the request to close is not after the result"
sleep 1
[ "$(screen | grep -v '^$' | tail -n 1)" = "$close" ] || fail "the window did not wait for Enter"
type_entry ""
wait_for_last_line "exit status 0"

# From Explorer with the entries from a file: nothing waits.
start "$from_explorer <stations.txt"
wait_for_last_line "exit status 0"
[ "$(screen | grep -v '^$' | tail -n 2 | head -n 1)" = "North center = 100; E center = 200; radius = 0.000000 nautical miles." ] ||
    fail "with the entries from a file, the run did not end at its result"

# Over the limit, from Explorer: the message, then a wait that Enter ends,
# and no second wait after it.
start "$from_explorer"
type_stations 51
wait_for_last_line "Over the limit of input stations; hit any key"
sleep 1
[ "$(screen | grep -v '^$' | tail -n 1)" = "Over the limit of input stations; hit any key" ] ||
    fail "the program did not wait after the limit"
type_entry ""
wait_for_last_line "exit status 1"
! screen | grep -qF "$close" || fail "the limit's wait was followed by a second one"

# With line input turned off by the parent, each key comes as it is pressed:
# the stations end with Ctrl-J, a line feed, and the key after the limit is
# Enter alone, a lone carriage return, which ends the run at once.
start "$with_line_input_off"
type_stations 51 C-j
wait_for_last_line "Over the limit of input stations; hit any key"
type_entry ""
wait_for_last_line "exit status 1"

# From a batch file: the lines cmd wrote are cleared away too, and what was
# typed ahead past the limit is dropped: the next command reads only what is
# typed after the program has ended.
start "$batch"
wait_for_last_line "$north"
screen | grep -q before && fail "the lines the console held were not cleared"
[ "$(screen | head -n 1)" = "$north" ] || fail "after the batch file's lines, the prompt is not on the top row"
type_stations 50
wait_for_last_line "$north"
type_entry 150
wait_for_last_line "$east"
tmux -L "$server" send-keys -t console -l "$(printf '250\rpasted one\rpasted two\r')"
wait_for_last_line "ended"
! screen | grep -q 'after=\[pasted' || fail "lines typed ahead past the limit reached the next command"
type_entry fresh
deadline=$(($(date +%s) + 90))
until screen | grep -qF 'after=[fresh]'; do
    [ "$(date +%s)" -lt "$deadline" ] || fail "the command after the program did not read what was typed after it"
    sleep 0.05
done

# A failure's reason in the system's own language, here German: on the
# console in the console's characters ("Datenträger voll." for a full
# disk, not the ANSI code page's bytes read as the OEM one's), and to a
# file in UTF-8. The machine has only the C locales; Wine takes its
# language from LC_ALL, so the test compiles the locale it needs.
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" >/dev/null 2>&1 ||
    [ -d "$work/locale/de_DE.UTF-8" ] || fail "localedef could not make de_DE.UTF-8 (apt-get install locales)"
german="LOCPATH='$work/locale' LC_ALL=de_DE.UTF-8"
start "$german $directly >/dev/full"
wait_for_last_line "exit status 1"
[ "$(screen | grep -v '^$' | tail -n 2 | head -n 1)" = "encircle: write error: Datenträger voll." ] ||
    fail "the reason for a full disk is not in the console's characters"
start "$german $directly >/dev/full 2>'$work/reason.txt'"
wait_for_last_line "exit status 1"
[ "$(cat "$work/reason.txt")" = "$(printf 'encircle: write error: Datentr\303\244ger voll.\r')" ] ||
    fail "the reason for a full disk, in a file, is not UTF-8: $(od -c "$work/reason.txt")"

[ ! -e "$work/planted/marked" ] || fail "a planted command interpreter was started"
echo "console test: cleared, prompts, typical run, limit and wait as expected; a batch file's lines cleared, type-ahead dropped; the window waits only from Explorer; no interpreter started"
