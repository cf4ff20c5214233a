#!/bin/sh
# Removes what an install put in place, as CMake's install manifest lists
# it. The folders it went into stay: they may hold other programs' files.
# Usage: uninstall.sh INSTALL-MANIFEST
set -eu
manifest=$1
[ -f "$manifest" ] || { echo "uninstall: $manifest is missing: nothing was installed from that build" >&2; exit 1; }
# CMake ends the manifest without a line feed: the last name counts too.
while IFS= read -r file || [ -n "$file" ]; do
    if [ -e "$file" ] || [ -L "$file" ]; then
        rm -f -- "$file"
        echo "uninstall: removed $file"
    fi
done <"$manifest"
