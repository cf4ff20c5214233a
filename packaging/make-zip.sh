#!/bin/sh
# Packs a staged folder into a zip that is the same bytes whoever builds it,
# wherever and whenever: every entry has the given time (the commit's), the
# same mode and no owner, in a fixed order, deflated. CMake's own archive
# writer cannot do this: it records each file's change time, which no one
# can set.
# Usage: make-zip.sh STAGED-FOLDER ZIP SECONDS-SINCE-1970
set -eu
staged=$1 zip=$(realpath "$2") epoch=$3
command -v zip >/dev/null 2>&1 || { echo "make-zip: zip is missing (apt-get install zip)" >&2; exit 1; }
cd "$staged"
find . -type f -exec chmod 644 {} +
find . -type f -exec touch -d "@$epoch" {} +
rm -f "$zip"
# -X: no owners or extra times; -D: no folder entries; DOS times in UTC.
find . -type f | sed 's|^\./||' | LC_ALL=C sort | TZ=UTC zip -X -D -9 -q "$zip" -@
