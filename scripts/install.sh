#!/bin/sh
# Installs the program from a build, and keeps a record of it: the prefix,
# DESTDIR (taken from the environment, as CMake takes it) and each file
# with the checksum of the bytes the install wrote. scripts/uninstall.sh
# removes only what that record lists and still holds those bytes.
# Usage: install.sh --check PREFIX    fails, saying why and what to do, when
#                                     DESTDIR/PREFIX cannot be written
#        install.sh BUILD PREFIX RECORD
set -eu
destdir=${DESTDIR:-}

# The nearest folder of the target that exists is the one the install
# writes into first.
writable() {
    dir=$1
    while [ ! -d "$dir" ]; do
        case $dir in */*) dir=${dir%/*} ;; *) dir=. ;; esac
        [ -n "$dir" ] || dir=/
    done
    [ -w "$dir" ]
}

if [ "$1" = --check ]; then
    prefix=$2
    writable "$destdir$prefix" && exit 0
    echo "install: $destdir$prefix cannot be written by you (the default prefix is /usr/local);" \
        "install there as root, or name a folder of your own: make install PREFIX=\$HOME/.local" >&2
    exit 1
fi

build=$1 prefix=${2%/} record=$3
[ -n "$prefix" ] || prefix=/
cmake --install "$build" --prefix "$prefix" >/dev/null
{
    echo "prefix=$prefix"
    echo "destdir=$destdir"
    # CMake ends its manifest without a line feed: the last name counts too.
    while IFS= read -r file || [ -n "$file" ]; do
        sum=$(sha256sum <"$destdir$file")
        echo "${sum%% *}  $file"
        echo "install: installed $destdir$file" >&2
    done <"$build/install_manifest.txt"
} >"$record"
