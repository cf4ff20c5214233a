#!/bin/sh
# Removes what an install put in place, and nothing else. The install's
# record (scripts/install.sh) names its prefix, its DESTDIR and each file's
# checksum. An uninstall to another prefix or DESTDIR than the record's is
# refused, and a file whose bytes have changed since the install is kept.
# With no record (make clean removes it with the build), an install to
# DESTDIR/PREFIX is staged in a scratch folder, and a file is removed only
# where it holds the very bytes that install writes. Folders stay: they may
# hold other programs' files.
# Usage: uninstall.sh BUILD PREFIX RECORD    (DESTDIR from the environment)
set -eu
build=$1 prefix=${2%/} record=$3 destdir=${DESTDIR:-}
[ -n "$prefix" ] || prefix=/
top=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "uninstall: $*" >&2; }

if [ -f "$record" ]; then
    was_prefix=$(sed -n 's/^prefix=//p' "$record")
    was_destdir=$(sed -n 's/^destdir=//p' "$record")
    if [ "$was_prefix" != "$prefix" ] || [ "$was_destdir" != "$destdir" ]; then
        say "the install recorded in $record was to PREFIX=$was_prefix DESTDIR=$was_destdir," \
            "not to PREFIX=$prefix DESTDIR=$destdir; nothing was removed." \
            "Name the recorded ones to remove that install."
        exit 1
    fi
    list=$record
else
    say "no record of an install in $record; removing what an install to $destdir$prefix" \
        "puts there, where it holds the bytes that install writes"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        (cd "$top" && cmake --preset program >/dev/null)
    fi
    cmake --build "$build" --target encircle >/dev/null
    scratch=$build/uninstall-staged
    rm -rf "$scratch"
    DESTDIR=$scratch sh "$top/scripts/install.sh" "$build" "$prefix" "$build/uninstall-record.txt" 2>/dev/null
    rm -rf "$scratch"
    list=$build/uninstall-record.txt
fi

removed=0 kept=0
while IFS= read -r line; do
    case $line in prefix=* | destdir=*) continue ;; esac
    sum=${line%%  *} file=$destdir${line#*  }
    [ -e "$file" ] || [ -L "$file" ] || continue
    if [ -f "$file" ] && [ "$(sha256sum <"$file")" = "$sum  -" ]; then
        rm -f -- "$file"
        say "removed $file"
        removed=$((removed + 1))
    else
        say "kept $file: it is not what the install wrote"
        kept=$((kept + 1))
    fi
done <"$list"
[ "$list" = "$record" ] || rm -f "$list"
if [ "$kept" -gt 0 ]; then
    exit 1
fi
[ "$list" != "$record" ] || rm -f "$record"
[ "$removed" -gt 0 ] || say "nothing of it was there to remove"
