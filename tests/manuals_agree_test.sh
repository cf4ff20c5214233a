#!/bin/sh
# Each system's manual is written for its users, so each states the rules
# in its own file: the manual page, the Windows manual and the DOS manual.
# This test holds them to one wording of each rule that users rely on. A
# manual that drops a rule, or states it otherwise, fails here.
# The web page's Help, the web edition's manual, states most of the rules in
# the same words, and README.md those a newcomer meets first. Every document
# (the READMEs of each download and the package descriptions too) says how
# the list ends in the same words, and none says what the program does not
# do.
# Usage: manuals_agree_test.sh GROFF KIND=FILE...
#   KIND: manual, page, readme (README.md) or other
set -eu
groff=$1
shift
fail=0

# A manual as one line of words: the manual page rendered wide enough that
# groff neither breaks nor hyphenates a line, Markdown without its marks.
flat() {
    case $1 in
    *.1) "$groff" -man -Tascii -P-cbu -rLL=2000n "$1" ;;
    *.md) sed 's/`//g; s/\*\*//g; s/|/ /g' "$1" ;;
    *.html.in) sed 's/<[^>]*>//g' "$1" ;;
    *) cat "$1" ;;
    esac | tr -d '\r' | tr -s ' \t\n' '   '
}

# One rule a line, each as every manual must say it (case aside).
rules='Each line becomes a whole number from 0 to 65535
one + or - may stand directly before its digits
A line with no digits there is 0
Numbers wrap modulo 65536: -1 is 65535 and 70000 is 4464
An empty north entry ends the list
at an east prompt the half-entered station is dropped
An empty east entry is 0
one grid unit is 256/1850 of a nautical mile
North center = 200; E center = 300; radius = 19.569658 nautical miles.
rounded to six decimals (a value exactly halfway goes to the even digit), the same on every system
With no stations both centers are 16000 and the radius is 0.000000
The list holds 50 stations
After the 50th the north prompt comes once more, and an empty entry there still ends the list
Over the limit of input stations; hit any key
encircle: the input is UTF-16 text: save it as ASCII or UTF-8
0 The result line was written
1 A 51st station was refused, or the input could not be read, or the output could not be written
encircle: read error:
encircle: write error:'

page_rules='one + or - may stand directly before its digits
A line with no digits there is 0
Numbers wrap modulo 65536: -1 is 65535 and 70000 is 4464
An empty north entry ends the list
An empty east entry is 0
one grid unit is 256/1850 of a nautical mile
rounded to six decimals (a value exactly halfway goes to the even digit), the same on every system
With no stations both centers are 16000 and the radius is 0.000000
The list holds 50 stations
After the 50th the north prompt comes once more, and an empty entry there still ends the list
Over the limit of input stations; hit any key'

readme_rules='An empty north entry ends the list
one grid unit is 256/1850 of a nautical mile
North center = 200; E center = 300; radius = 19.569658 nautical miles.
The screen is cleared only when the output is a terminal
at an east prompt the half-entered station is dropped
Over the limit of input stations; hit any key
encircle: the input is UTF-16 text: save it as ASCII or UTF-8
encircle: read error:
encircle: write error:
Ctrl-C ends the run with no result
DOS 2.0 or later
glibc 2.34 or later'

other_rules='An empty north entry ends the list'

# What the program does not do, as a document once said it.
wrong=$(cat <<'END'
the screen is not cleared, and the output holds the dialogue alone
a CR LF is one character, and the next program that reads the same input starts at the next line
Enter is enough
until an empty entry ends the list
the program's manual
MS-DOS 3.3 and FreeDOS should run it
machine with git and make
END
)

for argument in "$@"; do
    kind=${argument%%=*} document=${argument#*=}
    case $kind in
    manual) wanted=$rules ;;
    page) wanted=$page_rules ;;
    readme) wanted=$readme_rules ;;
    other) wanted=$other_rules ;;
    *) echo "manuals: no such kind of document: $argument" >&2; exit 2 ;;
    esac
    text=$(flat "$document")
    [ -n "$text" ] || { echo "manuals: $document is empty" >&2; exit 1; }
    missing=$(echo "$wanted" | while IFS= read -r rule; do
        printf '%s\n' "$text" | grep -qiF -e "$rule" || echo "manuals: $document does not say: $rule"
    done
    echo "$wrong" | while IFS= read -r said; do
        if printf '%s\n' "$text" | grep -qiF -e "$said"; then echo "manuals: $document says what is not so: $said"; fi
    done)
    [ -z "$missing" ] || { echo "$missing" >&2; fail=1; }
done
[ "$fail" -eq 0 ] && echo "manuals: $# documents state the rules alike, and none says what is not so"
exit $fail
