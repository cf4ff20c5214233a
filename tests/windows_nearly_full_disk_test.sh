#!/bin/sh
# encircle.exe writing to a disk that fills part way through a write: the
# program's one write of its held output is taken in part, and the rest
# must still be tried, so that the full disk is reported and the run fails.
# A file size limit of 2 KiB (bash's ulimit -f, in KiB) stands in for the
# disk; Wine's write then writes what fits, and fails the next.
# Usage: windows_nearly_full_disk_test.sh WINE-COMMAND... -- ENCIRCLE.EXE WORK-FOLDER
set -eu
wine=
while [ "$1" != -- ]; do wine="$wine '$1'"; shift; done
shift
program=$1 work=$2
fail() { echo "nearly full disk test: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
i=0
while [ "$i" -lt 51 ]; do printf '%d\n%d\n' $((100 + i)) $((200 + i)); i=$((i + 1)); done >"$work/stations.txt"
echo >>"$work/stations.txt"
eval "$wine '$program'" <"$work/stations.txt" >"$work/whole.txt" 2>/dev/null || true
[ "$(wc -c <"$work/whole.txt")" -gt 2048 ] || fail "the dialogue is too short to fill 2 KiB"
status=0
bash -c "trap '' XFSZ; ulimit -f 2; exec $wine '$program'" <"$work/stations.txt" >"$work/out.txt" 2>"$work/err.txt" ||
    status=$?
[ "$status" -eq 1 ] || fail "the run ended with status $status, not 1"
head -c 2048 "$work/whole.txt" | cmp -s - "$work/out.txt" || fail "the file does not hold the 2048 bytes that fitted"
grep -q '^encircle: write error: ' "$work/err.txt" || fail "no write error was reported: $(cat "$work/err.txt")"
echo "nearly full disk test: what fitted was kept, and the rest reported: $(cat "$work/err.txt")"
