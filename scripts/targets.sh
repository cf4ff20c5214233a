#!/bin/sh
# Reads the table of Linux targets, cmake/linux-targets.txt.
# Usage: targets.sh FIELD [KEY]
#   FIELD is name, triplet, debian, emulator or loader; with KEY (a target's
#   name or Debian architecture), that target's field, else every target's.
#   An unknown KEY prints nothing and fails.
set -eu
table=$(dirname "$0")/../cmake/linux-targets.txt
case ${1:-} in
name) column=1 ;; triplet) column=2 ;; debian) column=3 ;; emulator) column=4 ;; loader) column=5 ;;
*) echo "usage: targets.sh name|triplet|debian|emulator|loader [KEY]" >&2; exit 2 ;;
esac
awk -v column="$column" -v key="${2:-}" '
    /^[ \t]*(#|$)/ { next }
    key == "" || $1 == key || $3 == key { print $column; found = 1 }
    END { exit !found }' "$table"
