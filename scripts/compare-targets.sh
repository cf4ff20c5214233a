#!/bin/sh
# Feeds one set of inputs to the native program and to each other target's,
# and fails on any difference in what they write, their exit status or what
# they leave unread of a shared input file.
#
# A DOS program (a name ending in .EXE, with the tests' LAUNCH.EXE beside it)
# runs every input in one start of DOSBox. Its line ends are CR LF, so its
# output is compared with them turned into LF; an input with a Ctrl-Z at the
# start of a line is not compared, since DOS ends the input there.
# Usage: compare-targets.sh NATIVE-PROGRAM OTHER-PROGRAM...
#        (the scratch folder is $COMPARE_WORK, by default build/compare-targets;
#        $COMPARE_PARTS the parts compared, by default "out err status rest":
#        the web edition, which reads as a terminal does, leaves no rest)
set -eu
[ $# -ge 2 ] || { echo "usage: compare-targets.sh NATIVE-PROGRAM OTHER-PROGRAM..." >&2; exit 2; }
native=$(realpath "$1")
shift
others=
for other in "$@"; do
    others="$others $(realpath "$other")"
done
# shellcheck disable=SC2086
set -- $others
cd "$(dirname "$0")/.."
work=${COMPARE_WORK:-build/compare-targets}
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
# Runs every input through a DOS program in one start of DOSBox, leaving the
# results where run leaves them, as the native program would have written them.
run_dos() {  # program, where the results go (a suffix)
    dos=$work/dos
    rm -rf "$dos"
    mkdir -p "$dos"
    cp "$1" "$dos/ENCIRCLE.EXE"
    cp "$(dirname "$1")/LAUNCH.EXE" "$dos/"
    : >"$dos/JOBS.TXT"
    for name in $inputs; do
        file=$work/inputs/$name
        job=C$name
        cp "$file" "$dos/$job.IN"
        printf 'ENCIRCLE.EXE %s.IN %s.OUT %s.ERR %s.RES REST=%s.RST\r\n' "$job" "$job" "$job" "$job" "$job" >>"$dos/JOBS.TXT"
    done
    sh tests/dos/dosbox-run.sh "$dos"
    for name in $inputs; do
        file=$work/inputs/$name
        job=$dos/C$name
        sed 's/\r$//' "$job.OUT" >"$file.$2.out"
        cp "$job.ERR" "$file.$2.err"
        tr -d '\r' <"$job.RES" >"$file.$2.status"
        cp "$job.RST" "$file.$2.rest"
    done
}

inputs=$(ls "$work/inputs")
differences=0
skipped=0
for name in $inputs; do
    run "$native" "$work/inputs/$name" "$work/inputs/$name.native"
done
for other in "$@"; do
    case $other in *.EXE) run_dos "$other" other ;; esac
    for name in $inputs; do
        file=$work/inputs/$name
        case $other in
        *.EXE)
            if LC_ALL=C grep -q -a "^$(printf '\032')" "$file"; then
                skipped=$((skipped + 1))
                continue
            fi
            ;;
        *) run "$other" "$file" "$file.other" ;;
        esac
        for part in ${COMPARE_PARTS:-out err status rest}; do
            if ! cmp -s "$file.native.$part" "$file.other.$part"; then
                echo "compare-targets: $other differs from $native on $(basename "$file") ($part)" >&2
                differences=$((differences + 1))
            fi
        done
    done
done
echo "compare-targets: $(echo "$inputs" | wc -w) inputs, $# target(s) against the native program: $differences difference(s)"
[ "$skipped" -eq 0 ] || echo "compare-targets: $skipped input(s) with a Ctrl-Z at the start of a line, where DOS ends the input, not compared"
[ "$differences" -eq 0 ] && rm -rf "$work"
