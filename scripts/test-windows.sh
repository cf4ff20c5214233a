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
exit $status
