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

# A server left from an earlier run may not be a persistent one.
"$wineserver" -k 2>/dev/null
"$wineserver" -w
"$wineserver" -p || exit 1
"$wine" wineboot -u >/dev/null 2>&1

ctest --preset windows -j "${JOBS:-$(nproc)}"
status=$?
"$wineserver" -k
exit $status
