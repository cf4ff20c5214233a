#!/bin/sh
# The FreeDOS package as a DOS user gets it: its names, its texts, its
# compression, the same bytes when packed again, and the program in it run
# in DOSBox.
# Usage: zip_test.sh ZIP LICENSE LAUNCHER STAGED-FOLDER EPOCH WORK-FOLDER
set -eu
zip=$(realpath "$1") license=$2 launcher=$3 staged=$4 epoch=$5 work=$6
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "zip_test: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/unpacked"

names=$(unzip -Z1 "$zip")
expected='APPINFO/ENCIRCLE.LSM
BIN/ENCIRCLE.EXE
DOC/ENCIRCLE/ENCIRCLE.TXT
DOC/ENCIRCLE/LICENSE.TXT
DOC/ENCIRCLE/README.TXT'
[ "$names" = "$expected" ] || fail "the zip holds: $names"
for part in $(echo "$names" | tr '/' '\n' | sort -u); do
    echo "$part" | grep -Eqx '[A-Z0-9_]{1,8}(\.[A-Z0-9_]{1,3})?' || fail "$part is not an 8.3 name in upper case"
done
methods=$(unzip -v "$zip" | awk '$2 ~ /^(Defl|Stored)/ { print $2 }' | sort -u)
[ "$methods" = "Defl:X" ] || fail "entries are not all deflated: $methods"

(cd "$work/unpacked" && unzip -q "$zip")
for text in APPINFO/ENCIRCLE.LSM DOC/ENCIRCLE/ENCIRCLE.TXT DOC/ENCIRCLE/LICENSE.TXT DOC/ENCIRCLE/README.TXT; do
    file=$work/unpacked/$text
    [ -s "$file" ] || fail "$text is empty"
    ! tr -d '\r\n\t' <"$file" | LC_ALL=C grep -q '[^ -~]' || fail "$text holds bytes that are not printable ASCII"
    # Every line ends with CR LF, and there is no other CR.
    [ "$(LC_ALL=C grep -c -v "$(printf '\r')\$" "$file")" -eq 0 ] &&
        [ "$(tr -cd '\r' <"$file" | wc -c)" -eq "$(tr -cd '\n' <"$file" | wc -c)" ] ||
        fail "$text does not end every line with CR LF"
    # Words of another system's manual.
    ! grep -E -q 'printf|tail -|TERM|SIGPIPE|/usr/|man |\.exe|PowerShell' "$file" || fail "$text speaks of another system"
done
tr -d '\r' <"$work/unpacked/DOC/ENCIRCLE/LICENSE.TXT" | cmp -s - "$license" || fail "LICENSE.TXT is not the licence"
(cd "$work/unpacked/DOC/ENCIRCLE" && sh "$here/../text_layout.sh" README.TXT ENCIRCLE.TXT) ||
    fail "a text is laid out for no console"

# Packed again elsewhere, later, with another umask and time zone: the same bytes.
cp -r "$staged" "$work/again"
sleep 1
(umask 002 && TZ=Pacific/Auckland sh "$here/../../packaging/make-zip.sh" "$work/again" "$work/AGAIN.ZIP" "$epoch")
cmp "$zip" "$work/AGAIN.ZIP" || fail "packed again, the zip differs"

# The program from the zip, run as a user runs it.
cp "$launcher" "$work/unpacked/"
printf '100\r\n200\r\n300\r\n400\r\n\r\n' >"$work/unpacked/IN.TXT"
printf 'BIN\\ENCIRCLE.EXE IN.TXT OUT.TXT ERR.TXT RES.TXT\r\n' >"$work/unpacked/JOBS.TXT"
sh "$here/dosbox-run.sh" "$work/unpacked"
printf 'North coordinate (ENT to quit)\r\nEast coordinate\r\nNorth coordinate (ENT to quit)\r\nEast coordinate\r\nNorth coordinate (ENT to quit)\r\nNorth center = 200; E center = 300; radius = 19.569658 nautical miles.\r\n' >"$work/expected"
cmp "$work/expected" "$work/unpacked/OUT.TXT" || fail "the program from the zip wrote another dialogue"
[ "$(cat "$work/unpacked/RES.TXT")" = "$(printf '0\r')" ] || fail "the program from the zip ended with $(cat "$work/unpacked/RES.TXT")"
# The download's own name, as the release names it, made ENCIRCLE.ZIP in
# DOSBox by the command README.TXT gives, as written.
rename=$(tr -d '\r' <"$work/unpacked/DOC/ENCIRCLE/README.TXT" | sed -n 's/^    \(REN .*\)$/\1/p')
[ -n "$rename" ] || fail "README.TXT gives no REN command for the download's name"
mkdir "$work/download"
cp "$zip" "$work/download/encircle-$(sed -n 's/^Version: *//p' "$work/unpacked/APPINFO/ENCIRCLE.LSM" | tr -d '\r')-freedos.zip"
printf '[cpu]\ncore=normal\ncycles=max\n[mixer]\nnosound=true\n[autoexec]\nmount c "%s"\nc:\n%s\nexit\n' \
    "$work/download" "$rename" >"$work/rename.conf"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 120 dosbox -conf "$work/rename.conf" -noconsole >/dev/null 2>&1 || true
cmp -s "$zip" "$work/download/ENCIRCLE.ZIP" || fail "'$rename' in DOSBox did not make the download ENCIRCLE.ZIP: $(ls "$work/download")"
echo "zip_test: $zip holds the program and its texts, and runs"
