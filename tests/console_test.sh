#!/bin/sh
# encircle.exe at a real Windows console: Wine started at a terminal gives the
# program one, and a tmux pane is that terminal. Checks that the screen is
# cleared (without starting the command interpreter planted in the current
# folder and named by COMSPEC and PATH), the prompts and the typical run, and
# the wait after the limit.
# Usage: console_test.sh WINE ENCIRCLE.EXE MARK.EXE WORK-FOLDER
set -eu
wine=$1 program=$(realpath "$2") mark=$3 work=$4
wineserver=$(dirname "$wine")/wineserver

rm -rf "$work"
mkdir -p "$work/planted" "$work/wine"
cp "$mark" "$work/planted/cmd.exe"
cp "$mark" "$work/planted/command.com"
# A prefix of its own: the planted interpreter goes into its registry, which
# is where Wine takes COMSPEC and PATH from.
export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
"$wineserver" -p
planted=$("$wine" winepath -w "$work/planted" 2>/dev/null | tr -d '\r')
"$wine" reg add 'HKCU\Environment' /v COMSPEC /d "$planted\\cmd.exe" /f >/dev/null 2>&1
"$wine" reg add 'HKCU\Environment' /v PATH /d "$planted" /f >/dev/null 2>&1

server=encircle-console-$$
finish() {
    tmux -L "$server" kill-server 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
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

# Waits until the screen's last non-empty line is the given text.
wait_for_last_line() {
    tries=0
    while [ "$(screen | grep -v '^$' | tail -n 1)" != "$1" ]; do
        tries=$((tries + 1))
        [ "$tries" -lt 400 ] || fail "never showed: $1"
        sleep 0.05
    done
}

type_entry() {
    if [ -n "$1" ]; then
        tmux -L "$server" send-keys -t console -l "$1"
    fi
    tmux -L "$server" send-keys -t console Enter
}

# The pane shows some lines first, which the clear must take away.
start() {
    tmux -L "$server" kill-session -t console 2>/dev/null || true
    tmux -L "$server" new-session -d -x 100 -y 40 -s console \
        "cd '$work/planted' && echo before one && echo before two && '$wine' '$program'; echo \"exit status \$?\"; sleep 600"
}

north='North coordinate (ENT to quit)'
east='East coordinate'

# The typical run.
start
wait_for_last_line "$north"
screen | grep -q before && fail "the screen was not cleared"
[ "$(screen | head -n 1)" = "$north" ] || fail "the prompt is not at the top of the cleared screen"
type_entry 100
wait_for_last_line "$east"
type_entry 200
wait_for_last_line "$north"
type_entry 300
wait_for_last_line "$east"
type_entry 400
wait_for_last_line "$north"
type_entry ""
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

# Over the limit: the message, then a wait that Enter ends.
start
i=0
while [ "$i" -lt 51 ]; do
    wait_for_last_line "$north"
    type_entry "$((100 + i))"
    wait_for_last_line "$east"
    type_entry "$((200 + i))"
    i=$((i + 1))
done
wait_for_last_line "Over the limit of input stations; hit any key"
sleep 1
[ "$(screen | grep -v '^$' | tail -n 1)" = "Over the limit of input stations; hit any key" ] ||
    fail "the program did not wait after the limit"
type_entry ""
wait_for_last_line "exit status 1"

[ ! -e "$work/planted/marked" ] || fail "a planted command interpreter was started"
echo "console test: cleared, prompts, typical run, limit and wait as expected; no interpreter started"
