#!/bin/sh
# What Explorer's Properties, Details would show of encircle.exe, read back
# out of the program itself. (What its manifest says is read as Windows'
# loader reads it, by windows_manifest_check.cpp.)
# Usage: windows_resources_test.sh WINDRES ENCIRCLE.EXE VERSION LICENSE
set -eu
windres=$1 program=$2 version=$3 license=$4
resources=$("$windres" -i "$program" -O rc)
copyright=$(grep -m 1 '^Copyright ' "$license")

failed=0
expect() {  # what, then the line that must be among the resources
    if printf '%s\n' "$resources" | grep -qxF -- "$2"; then
        echo "resources: $1: yes"
    else
        echo "resources: $1: MISSING ($2)" >&2
        failed=1
    fi
}
expect "file version" "      VALUE \"FileVersion\", \"$version\""
expect "product version" "      VALUE \"ProductVersion\", \"$version\""
expect "product name" '      VALUE "ProductName", "encircle"'
expect "original file name" '      VALUE "OriginalFilename", "encircle.exe"'
expect "copyright, as in LICENSE" "      VALUE \"LegalCopyright\", \"$copyright\""
expect "numeric file version" " FILEVERSION $(echo "$version" | sed 's/\./, /g'), 0"
printf '%s\n' "$resources" | grep -q '^      VALUE "FileDescription", "encircle: ..*"$' ||
    { echo "resources: no file description" >&2; failed=1; }

exit $failed
