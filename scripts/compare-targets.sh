#!/bin/sh
# Feeds one set of inputs to the native program and to each other target's,
# and fails on any difference in what they write, their exit status or what
# they leave unread of a shared input file.
# Usage: compare-targets.sh NATIVE-PROGRAM OTHER-PROGRAM...
set -eu
[ $# -ge 2 ] || { echo "usage: compare-targets.sh NATIVE-PROGRAM OTHER-PROGRAM..." >&2; exit 2; }
cd "$(dirname "$0")/.."
native=$1
shift
work=build/compare-targets
rm -rf "$work"
mkdir -p "$work/inputs"

input() {  # the bytes of the next input on standard input (it may run in a pipeline's subshell)
    cat >"$work/inputs/$(printf '%03d' $(($(ls "$work/inputs" | wc -l) + 1)))"
}
repeat() {  # count, text: the text that many times
    head -c "$1" /dev/zero | tr '\0' "$2"
}
stations() {  # count, seed: that many stations spread over the 16-bit grid
    awk -v n="$1" -v seed="$2" 'BEGIN { x = seed; for (i = 0; i < 2 * n; i++) {
        x = (x * 1103515245 + 12345) % 2147483648; print int(x / 65536) % 65536 } }'
}

# Runs of digits around the 64-byte scan and the 32 KiB input block, ended
# by the bytes on either side of the digits, and by the end of input.
for length in 1 15 16 17 63 64 65 127 128 129 32767 32768 32769 65537; do
    for after in '' ':' '/' 'x' ' 7'; do
        { repeat "$length" 7; printf '%s\n5\n\n' "$after"; } | input
    done
    { repeat "$length" 9; } | input
done
# Blank padding that puts a line end, a CR or a digit run on a block edge.
for pad in 32765 32766 32767 32768; do
    { printf '1\n'; repeat "$pad" ' '; printf '42\r\n3\r\n\r\n'; } | input
    { repeat "$pad" ' '; printf '\r5\n6\n\n'; } | input
done
# Signs, blanks, and what is not a digit.
for entry in '+5' '-5' '- 5' '+-5' '--5' ' 	42' '0x10' '12abc' 'abc' '-1' '70000' '65536' '-65536' \
    '99999999999999999999' '-0' '+' '-' ' ' '	'; do
    printf '%s\n%s\n\n' "$entry" "$entry" | input
done
# High bytes, NUL, Ctrl-Z, CR LF and lone CRs.
printf '\200\377\n\3777\n\n' | input
printf '1\0002\n3\000\n\n' | input
printf '\0\n\0\n\n' | input
printf '\032\r\n5\r\n\r\n' | input
printf '5\032\n6\n\032\n' | input
printf '100\r\n200\r\n300\r\n400\r\n\r\n' | input
printf '\r\r\n5\n\r\n' | input
printf '5\r6\n7\r' | input
printf '\r' | input
printf '' | input
# 0 to 60 stations over the whole grid, ended by an empty entry, by the end
# of input, or past the limit with text after it.
i=0
while [ "$i" -le 60 ]; do
    { stations "$i" "$i"; echo; } | input
    stations "$i" "$((i + 100))" | input
    { stations "$i" "$((i + 200))"; printf '\r\nleft over\n'; } | input
    i=$((i + 1))
done
# Over the limit, with each kind of key after it.
for key in '' 'x' '\n' '\r\n' '\r' '\032\r\n'; do
    { stations 51 7; printf "$key"'rest\n'; } | input
done
# Two lines after the end, for the next reader.
printf '1\n2\n\n3\n4\n\n' | input

run() {  # program, input, where the results go
    { "$1" >"$3.out" 2>"$3.err" && echo 0 >"$3.status" || echo $? >"$3.status"; cat >"$3.rest"; } <"$2"
}
differences=0
for file in "$work"/inputs/*; do
    run "$native" "$file" "$file.native"
    for other in "$@"; do
        run "$other" "$file" "$file.other"
        for part in out err status rest; do
            if ! cmp -s "$file.native.$part" "$file.other.$part"; then
                echo "compare-targets: $other differs from $native on $(basename "$file") ($part)" >&2
                differences=$((differences + 1))
            fi
        done
    done
done
echo "compare-targets: $(ls "$work/inputs" | grep -c '^[0-9]*$') inputs, $# target(s) against the native program: $differences difference(s)"
[ "$differences" -eq 0 ] && rm -rf "$work"
