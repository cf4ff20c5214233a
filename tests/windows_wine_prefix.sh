#!/bin/sh
# The Wine the Windows tests run under, as a CTest fixture.
#   start: makes the tests' prefix ready and keeps one wineserver running for
#     the whole run, so that each program starts in milliseconds rather than
#     seconds; readies the console test's own prefix too, which starts its
#     own server.
#   stop: stops the server, and removes the server folders Wine leaves in
#     $TMPDIR or /tmp, so that nothing of the run stays outside the build
#     tree.
# Usage: windows_wine_prefix.sh start|stop WINE PREFIX CONSOLE-PREFIX
set -u
action=$1 wine=$2 prefix=$3 console=$4
wineserver=$(dirname "$wine")/wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

# A new prefix takes Wine many seconds to set up, which no test's clock
# should count. A program started by its full path (cmd.exe) returns only
# once the prefix can run programs. Nothing Wine starts may keep this
# script's output open, or CTest would wait for it.
prepare() {
    mkdir -p "$1"
    [ -f "$1/system.reg" ] || WINEPREFIX=$1 "$wine" wineboot -u </dev/null >/dev/null 2>&1
    WINEPREFIX=$1 "$wine" 'C:\windows\system32\cmd.exe' /c exit </dev/null >/dev/null 2>&1 || {
        echo "wine: the prefix $1 cannot run programs" >&2
        exit 1
    }
}
stop() {
    WINEPREFIX=$1 "$wineserver" -k 2>/dev/null
    WINEPREFIX=$1 "$wineserver" -w
}

case $action in
start)
    # A server left from an earlier run may not be a persistent one.
    stop "$prefix"
    mkdir -p "$prefix"
    WINEPREFIX=$prefix "$wineserver" -p </dev/null >/dev/null 2>&1 || exit 1
    prepare "$prefix"
    prepare "$console"
    stop "$console"
    echo "wine: $prefix ready, its server kept running"
    ;;
stop)
    stop "$prefix"
    stop "$console"
    # Wine keeps each prefix's server socket in
    # $TMPDIR/wine-*/server-<device>-<inode> (/tmp when TMPDIR is not set),
    # named after the prefix folder.
    for folder in "$prefix" "$console"; do
        [ -d "$folder" ] || continue
        device=$(stat -c '%D' "$folder")
        inode=$(printf '%x' "$(stat -c '%i' "$folder")")
        for server in "${TMPDIR:-/tmp}"/wine-*/"server-$device-$inode"; do
            [ -d "$server" ] || continue
            rm -rf "$server"
            rmdir "$(dirname "$server")" 2>/dev/null || true
        done
    done
    echo "wine: servers stopped"
    ;;
*) echo "usage: windows_wine_prefix.sh start|stop WINE PREFIX CONSOLE-PREFIX" >&2; exit 2 ;;
esac
