#!/bin/sh
# make clean, started in another folder with -f, removes the build folders
# of the Makefile's own tree and nothing of the folder it was started in.
# Usage: clean_test.sh MAKEFILE WORK-FOLDER
set -eu
makefile=$1 work=$2
rm -rf "$work"
mkdir -p "$work/tree/build" "$work/tree/build-web" "$work/tree/out" "$work/tree/tests/web/node_modules" \
    "$work/here/build" "$work/here/build-dos" "$work/here/out"
cp "$makefile" "$work/tree/Makefile"
(cd "$work/here" && make -s -f ../tree/Makefile clean >/dev/null)
left=$(cd "$work" && find . -mindepth 2 -type d | sort | tr '\n' ' ')
[ "$left" = "./here/build ./here/build-dos ./here/out ./tree/tests ./tree/tests/web " ] ||
    { echo "clean test: left $left" >&2; exit 1; }
