#!/bin/sh
# ENCIRCLE.EXE holds no floating-point instruction, so that it runs on a PC
# with no math coprocessor: its linked code, disassembled as the 16-bit code
# it is (operand-size prefixes and all), has no x87 instruction, no wait,
# and nothing on an x87, MMX or SSE register.
# Usage: no_float_test.sh OBJDUMP PROGRAM.ELF
set -eu
objdump=$1 program=$2
code=$("$objdump" -d -m i8086 "$program")
[ "$(printf '%s\n' "$code" | grep -c '^ *[0-9a-f]*:')" -gt 1000 ] || {
    echo "no float test: $program holds no code to read" >&2
    exit 1
}
found=$(printf '%s\n' "$code" | awk -F'\t' 'NF >= 3 {
    split($3, word, " ")
    if (word[1] ~ /^f/ || word[1] ~ /^(wait|fwait)$/ || $3 ~ /%(st|mm|xmm)/) print
}')
if [ -n "$found" ]; then
    echo "no float test: $program holds floating-point instructions:" >&2
    printf '%s\n' "$found" | head -20 >&2
    exit 1
fi
echo "no float test: $(printf '%s\n' "$code" | grep -c '^ *[0-9a-f]*:') instructions, none of them floating point"
