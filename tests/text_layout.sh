#!/bin/sh
# The plain-text documents a user reads with TYPE, Notepad or more: no line
# reaches the 80th column, where an 80-column console wraps it, and each
# title's underline of = or - is as long as the title.
# Usage: text_layout.sh FILE...
set -eu
for file in "$@"; do
    tr -d '\r' <"$file" | awk -v name="$file" '
        length($0) > 79 { print name ":" NR ": a line of " length($0) " columns"; bad = 1 }
        /^(=+|-+)$/ && NR > 1 && length($0) != length(above) {
            print name ":" NR ": an underline of " length($0) " under a title of " length(above); bad = 1
        }
        { above = $0 }
        END { exit bad }' >&2 || exit 1
done
