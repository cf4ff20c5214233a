#!/bin/sh
# Removes the build folders of the tree TOP, and what npm ci and an older
# make package left in it. A link is removed as a link: nothing is removed
# through a folder of the tree that is a link to another place.
# Usage: clean.sh TOP
set -eu
top=$1
rm -rf -- "$top/build" "$top"/build-* "$top/out" "$top/debian/.debhelper" "$top/debian/encircle" \
    "$top/debian/encircle.debhelper.log" "$top/debian/encircle.substvars" "$top/debian/files" \
    "$top/debian/debhelper-build-stamp"
for path in tests/web/node_modules tests/web/audit/node_modules; do
    through=${path%/*} linked=no
    while [ -n "$through" ]; do
        if [ -L "$top/$through" ]; then linked=yes; fi
        case $through in */*) through=${through%/*} ;; *) through= ;; esac
    done
    if [ "$linked" = yes ]; then
        echo "clean: kept $top/$path: it is reached through a link" >&2
    else
        rm -rf -- "${top:?}/$path"
    fi
done
