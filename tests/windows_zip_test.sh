#!/bin/sh
# The Windows zip as a user unpacks it: one folder holding the stripped
# program, the licence, the README and the manual, the texts in ASCII with
# CR LF line ends and written for Windows, the licence the tree's own.
# Usage: windows_zip_test.sh ZIP OBJDUMP LICENSE VERSION WORK-FOLDER
set -eu
zip=$1 objdump=$2 license=$3 version=$4 work=$5
here=$(cd "$(dirname "$0")" && pwd)
folder=encircle-$version-win64

rm -rf "$work"
mkdir -p "$work/unpacked"
[ -f "$zip" ] || { echo "zip test: the build made no $zip" >&2; exit 1; }
(cd "$work/unpacked" && cmake -E tar xf "$zip")

fail() {
    echo "zip test: $1" >&2
    exit 1
}

listed=$(cd "$work/unpacked" && find . -type f | sort)
expected="./$folder/LICENSE.txt
./$folder/README.txt
./$folder/encircle-manual.txt
./$folder/encircle.exe"
[ "$listed" = "$expected" ] || fail "the zip holds
$listed"

cd "$work/unpacked/$folder"
for text in LICENSE.txt README.txt encircle-manual.txt; do
    [ -s "$text" ] || fail "$text is empty"
    # Every line ends in CR LF, the last included.
    [ "$(tail -c 2 "$text" | od -An -c | tr -d ' ')" = '\r\n' ] || fail "$text does not end in CR LF"
    [ "$(tr -cd '\n' <"$text" | wc -c)" -eq "$(grep -c "$(printf '\r')\$" "$text")" ] ||
        fail "$text has a line end without CR"
    # Printable ASCII, tabs and the line ends: no overstrikes, escapes or UTF-8.
    ! LC_ALL=C grep -q "$(printf '[^\t\r -~]')" "$text" || fail "$text holds bytes that are not plain ASCII"
done
tr -d '\r' <LICENSE.txt | cmp -s - "$license" || fail "LICENSE.txt is not the tree's LICENSE"
grep -q "Press Enter to close this window." README.txt || fail "README.txt does not tell of the window"
grep -q '^ *NAME' encircle-manual.txt || fail "encircle-manual.txt is not the manual"
sh "$here/text_layout.sh" README.txt encircle-manual.txt || fail "a text is laid out for no console"
grep -q 'is not signed' README.txt || fail "README.txt does not say that the program is not signed"
# Nothing a Windows user cannot do or does not have: no Unix commands,
# terminals, signals, paths or manual pages.
for word in printf tail TERM SIGPIPE /usr/ 'man ' 'ENCIRCLE(1)' LICENSE$ 'LICENSE '; do
    ! grep -n -e "$word" encircle-manual.txt README.txt || fail "a Unix word for Windows users: $word"
done

sections=$("$objdump" -h encircle.exe)
! printf '%s\n' "$sections" | grep -q '\.debug' || fail "encircle.exe has debugging sections"
echo "zip test: $folder.zip: $(echo "$listed" | wc -l) files, texts in ASCII with CR LF, program stripped"
