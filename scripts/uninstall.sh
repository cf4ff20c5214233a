#!/bin/sh
# Removes what an install put in place, as CMake's install manifest lists
# it. Where the manifest is gone (make clean removes it with the build), the
# list is made again: an install to PREFIX is staged in a scratch folder, and
# what it holds is removed from PREFIX. The folders stay: they may hold
# other programs' files.
# Usage: uninstall.sh INSTALL-MANIFEST [PREFIX BUILD-FOLDER]
set -eu
manifest=$1 prefix=${2:-} build=${3:-}
if [ ! -f "$manifest" ]; then
    [ -n "$prefix" ] || { echo "uninstall: $manifest is missing: nothing was installed from that build" >&2; exit 1; }
    echo "uninstall: $manifest is gone; removing what an install to $prefix puts there"
    [ -f "$build/CMakeCache.txt" ] || cmake --preset program >/dev/null
    cmake --build "$build" --target encircle >/dev/null
    scratch=$build/uninstall-staged
    rm -rf "$scratch"
    DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
    manifest=$build/uninstall-manifest.txt
    (cd "$scratch" && find . ! -type d | sed 's|^\.||') >"$manifest"
    rm -rf "$scratch"
fi
# CMake ends the manifest without a line feed: the last name counts too.
removed=0
while IFS= read -r file || [ -n "$file" ]; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "uninstall: removed $file"
        removed=$((removed + 1))
    fi
done <"$manifest"
[ "$removed" -gt 0 ] || echo "uninstall: nothing of it was there to remove"
