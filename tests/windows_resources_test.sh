#!/bin/sh
# What Explorer's Properties, Details would show of encircle.exe, read back
# out of the program itself, and the manifest Windows starts it with.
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

# The manifest, in the quoting of the resource script.
expect "manifest: never asks for elevation" \
    '  "        <requestedExecutionLevel level=""asInvoker"" uiAccess=""false""/>\n"'
for system in "7 35138b9a-5d96-4fbd-8e2d-a2440225f93a" "8 4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38" \
    "8.1 1f676c76-80e1-4239-95bb-83d0f6d0da78" "10 and 11 8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"; do
    expect "manifest: Windows ${system% *}" "  \"      <supportedOS Id=\"\"{${system##* }}\"\"/>\\n\""
done
exit $failed
