#!/bin/sh
# Reads a built ELF program and fails when a protection that the release
# build asks for is missing from it. (The control-flow protection marks are
# compiled in on x86, but the system's own start files carry none, so the
# linker leaves them out of the program; there is nothing to read.)
# Usage: check-hardening.sh PROGRAM
set -u
program=$1
command -v readelf >/dev/null 2>&1 || { echo "hardening: readelf is missing (apt-get install binutils)" >&2; exit 1; }
[ -f "$program" ] || { echo "hardening: no program at $program" >&2; exit 1; }

# Each protection: what readelf shows it in (-h the header, -l the segments,
# -d the dynamic section, --dyn-syms the symbols), and the pattern that shows
# it; a pattern after "!" must not be found.
failed=0
while IFS=: read -r what option pattern; do
    # shellcheck disable=SC2086
    shown=$(readelf -W $option "$program" 2>/dev/null)
    case $pattern in
    !*) ! printf '%s\n' "$shown" | grep -Eq -- "${pattern#!}" ;;
    *) printf '%s\n' "$shown" | grep -Eq -- "$pattern" ;;
    esac && echo "hardening: $what: yes" || { echo "hardening: $what: MISSING" >&2; failed=1; }
done <<'PROTECTIONS'
position-independent executable:-h:Type: +DYN
relocations read-only after start (RELRO):-l:GNU_RELRO
all symbols bound at start (BIND_NOW):-d:BIND_NOW|FLAGS_1.*NOW
non-executable stack:-l:GNU_STACK( +0x[0-9a-f]+)+ +RW +0x
stack protector:--dyn-syms:__stack_chk_fail
fortified calls:--dyn-syms: __[a-z]+_chk(@|$)
no unfortified formatting call:--dyn-syms:! v?s?n?printf@
PROTECTIONS
exit $failed
