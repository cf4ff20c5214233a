#!/bin/sh
# Reads a built ELF program and fails when a protection that the release
# build asks for is missing from it: a position-independent executable, full
# RELRO (relocations bound at start, then read-only), a stack that cannot be
# executed, the stack protector and fortified calls. (The control-flow
# protection marks are compiled in, but the system's own start files carry
# none, so the linker leaves them out of the program; there is nothing to read.)
# Usage: check-hardening.sh PROGRAM
set -u
program=$1
command -v readelf >/dev/null 2>&1 || { echo "hardening: readelf is missing (apt-get install binutils)" >&2; exit 1; }
[ -f "$program" ] || { echo "hardening: no program at $program" >&2; exit 1; }

failed=0
check() {  # what, then a command that succeeds when it is there
    what=$1
    shift
    if "$@" >/dev/null 2>&1; then
        echo "hardening: $what: yes"
    else
        echo "hardening: $what: MISSING" >&2
        failed=1
    fi
}

header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program")

check "position-independent executable" sh -c 'echo "$1" | grep -q "Type: *DYN"' sh "$header"
check "relocations read-only after start (RELRO)" sh -c 'echo "$1" | grep -q "GNU_RELRO"' sh "$segments"
check "all symbols bound at start (BIND_NOW)" sh -c 'echo "$1" | grep -Eq "BIND_NOW|FLAGS_1.*NOW"' sh "$dynamic"
check "non-executable stack" sh -c 'echo "$1" | grep "GNU_STACK" | grep -qv "RWE"' sh "$segments"
check "stack protector" sh -c 'echo "$1" | grep -q "__stack_chk_fail"' sh "$symbols"
check "fortified calls" sh -c 'echo "$1" | grep -Eq " __[a-z]+_chk(@|$)"' sh "$symbols"
# A call the compiler could have fortified but did not is a missing flag.
check "no unfortified formatting call" sh -c '! echo "$1" | grep -Eq " v?s?n?printf@"' sh "$symbols"
exit $failed
