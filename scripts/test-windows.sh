#!/bin/sh
# Runs the Windows build's tests under Wine. Its prefix is made ready first
# and one wineserver is kept running for the whole run, so that each program
# starts in milliseconds rather than seconds; it is stopped afterwards.
set -u
cd "$(dirname "$0")/.."

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
for tool in "$wine" "$wineserver"; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "test-windows: $tool is missing (apt-get install wine64)" >&2
        exit 1
    }
done
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=

# Makes a prefix ready and waits for it: a new one takes Wine many seconds
# to set up, which no test's clock should count. A program started by its
# full path (cmd.exe) returns only once the prefix can run programs.
prepare() {
    WINEPREFIX=$1 "$wine" wineboot -u >/dev/null 2>&1
    WINEPREFIX=$1 "$wine" 'C:\windows\system32\cmd.exe' /c exit >/dev/null 2>&1 || {
        echo "test-windows: the Wine prefix $1 cannot run programs" >&2
        exit 1
    }
}

# A server left from an earlier run may not be a persistent one.
"$wineserver" -k 2>/dev/null
"$wineserver" -w
"$wineserver" -p || exit 1
prepare "$WINEPREFIX"
# The console test's own prefix, whose registry it changes; it starts its
# own server.
console=$PWD/build-windows/tests/console-wine
prepare "$console"
WINEPREFIX=$console "$wineserver" -k 2>/dev/null
WINEPREFIX=$console "$wineserver" -w

ctest --preset windows -j "${JOBS:-$(nproc)}"
status=$?
"$wineserver" -k
"$wineserver" -w

# Wine keeps each prefix's server socket in /tmp/wine-*/server-<device>-<inode>,
# named after the prefix folder, and leaves it there: once the servers are
# gone, nothing of the run stays outside the tree.
for prefix in "$WINEPREFIX" "$console"; do
    [ -d "$prefix" ] || continue
    device=$(stat -c '%D' "$prefix")
    inode=$(printf '%x' "$(stat -c '%i' "$prefix")")
    for folder in /tmp/wine-*/"server-$device-$inode"; do
        [ -d "$folder" ] || continue
        rm -rf "$folder"
        rmdir "$(dirname "$folder")" 2>/dev/null || true
    done
done
exit $status
