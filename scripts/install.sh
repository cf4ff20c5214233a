#!/bin/sh
# Installs the program from a build and keeps a record of it; removes what
# that install wrote, and nothing else. DESTDIR comes from the environment,
# as CMake takes it.
# Usage: install.sh check PREFIX [BUILD]     fails, saying why and what to
#                                            do, when the install cannot go
#                                            there or BUILD cannot be written
#        install.sh install BUILD PREFIX
#        install.sh uninstall BUILD PREFIX
#
# Each DESTDIR and PREFIX has a record of its own in BUILD, so that installs
# to two prefixes, even at once, never mix: the prefix, DESTDIR, the folders
# the install created and each file with the checksum of the bytes it wrote.
# The files and their checksums are taken from an install staged in a
# scratch folder of this run's own, not from CMake's install manifest,
# which every run shares. The uninstall removes a recorded file only where
# it lies under DESTDIR/PREFIX and still holds those bytes, then the
# recorded folders that are left empty. With no record (make clean removes
# it with the build), it removes what an install to DESTDIR/PREFIX writes,
# where it holds those very bytes, and no folder.
set -eu
destdir=${DESTDIR:-}
mode=$1
case $mode in uninstall) me=uninstall ;; *) me=install ;; esac
say() { printf '%s: %s\n' "$me" "$*" >&2; }
refuse() { say "$*"; exit 1; }

# The prefix as CMake is given it and the one the records' paths begin
# with: /usr/local/ is /usr/local, and / is / and the empty string.
prefix_of() {
    base=$1
    while :; do case $base in */) base=${base%/} ;; *) break ;; esac; done
    prefix=${base:-/}
}

# A value CMake or the shell cannot carry as one would install the files
# under one name and record them under another, or not at all.
carried() {
    case $2 in
    *\;* | *\\*) refuse "$1 holds a ';' or a backslash, which CMake would take apart: '$2'; nothing was done" ;;
    esac
    case $2 in *'
'*) refuse "$1 holds a line feed: '$2'; nothing was done" ;;
    esac
}

check_prefix() {
    [ -n "$1" ] || refuse "PREFIX is empty; name the folder to install under, as PREFIX=/usr/local (the default)" \
        "or PREFIX=\$HOME/.local; nothing was done"
    case $1 in /*) ;; *) refuse "PREFIX must be an absolute path, not '$1'; nothing was done" ;; esac
    carried PREFIX "$1"
    carried DESTDIR "$destdir"
    prefix_of "$1"
}

# The nearest folder of a path that exists: the one an install writes into
# first. Anything else on the way would stop the install part way.
nearest() {
    dir=$1
    while [ ! -d "$dir" ]; do
        if [ -e "$dir" ] || [ -L "$dir" ]; then
            refuse "$dir is in the way: the install needs a folder there; nothing was installed"
        fi
        case $dir in */*) dir=${dir%/*} ;; *) dir=. ;; esac
        [ -n "$dir" ] || dir=/
    done
}

owner() { stat -c %U -- "$1" 2>/dev/null || echo another user; }

# Why a user of this build cannot go on: a make run as root leaves files
# here that only root may replace.
build_hint() {
    if [ ! -w "$build" ]; then
        say "$build cannot be written by you: it belongs to $(owner "$build")," \
            "perhaps from a make run as root; remove it as that user (sudo make clean) and try again"
    fi
}

# stage LIST: installs into a scratch folder of this run's own and writes
# "CHECKSUM  PATH" for each file an install to PREFIX writes.
stage() {
    scratch=$(mktemp -d "$build/install-staged.XXXXXX") || { build_hint; exit 1; }
    # CMake writes its manifest into the build each time; one left by root
    # would stop the install of any other user.
    rm -f "$build/install_manifest.txt" 2>/dev/null || true
    if ! DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null 2>"$scratch.err"; then
        say "the install could not be staged in $scratch; CMake said:"
        cat "$scratch.err" >&2
        rm -f "$scratch.err"
        build_hint
        exit 1
    fi
    rm -f "$scratch.err" "$build/install_manifest.txt" 2>/dev/null || true
    (cd "$scratch" && find . ! -type d) | LC_ALL=C sort | while IFS= read -r file; do
        file=${file#.}
        sum=$(sha256sum <"$scratch$file")
        printf '%s  %s\n' "${sum%% *}" "$file"
    done >"$1"
}

# A plain path under the prefix: no empty, '.' or '..' part.
under() {
    case $1 in "$base"/?*) ;; *) return 1 ;; esac
    case ${1#"$base"}/ in */./* | */../* | *//*) return 1 ;; esac
}

# The records live in the build, or where ENCIRCLE_INSTALL_RECORDS says
# (the tests keep theirs apart from a user's own).
record_of() {
    key=$(printf '%s\n%s\n' "$destdir" "$prefix" | sha256sum)
    record=${ENCIRCLE_INSTALL_RECORDS:-$build}/install-record-$(echo "$key" | cut -c1-16).txt
}

if [ "$mode" = check ]; then
    check_prefix "$2"
    build=${3:-}
    if [ -n "$build" ] && [ -e "$build" ] && [ ! -w "$build" ]; then
        build_hint
        exit 1
    fi
    nearest "$destdir$prefix"
    [ -w "$dir" ] && exit 0
    refuse "$destdir$prefix cannot be written by you ($dir belongs to $(owner "$dir"));" \
        "install there as root, or name a folder of your own: make install PREFIX=\$HOME/.local"
fi

build=$2
check_prefix "$3"
record_of
list=$build/install-list.$$ scratch=
trap 'rm -rf "$list" "$list.err" "$list.folders" ${scratch:+"$scratch" "$scratch.err"}' EXIT
trap 'exit 1' HUP INT TERM

if [ "$mode" = install ]; then
    stage "$list"
    # Everything is checked before anything is written: a folder or other
    # non-file where a file goes, and each folder the files go into.
    folders=
    while IFS= read -r line; do
        file=$destdir${line#*  }
        if [ -e "$file" ] || [ -L "$file" ]; then
            [ -f "$file" ] || refuse "$file is in the way: it is not a plain file; nothing was installed"
        fi
        nearest "${file%/*}"
        [ -w "$dir" ] || refuse "$dir cannot be written by you (it belongs to $(owner "$dir"))," \
            "and $file goes there; nothing was installed"
        # The folders that this install will create, up to the prefix.
        dir=${line#*  } dir=${dir%/*}
        while [ -n "$dir" ] && [ ! -d "$destdir$dir" ]; do
            case $dir in "$base" | "$base"/*) folders="$folders$dir
" ;; esac
            dir=${dir%/*}
        done
    done <"$list"
    # An install again to the same prefix finds the folders the first one
    # created: they stay in the record.
    if [ -f "$record" ]; then
        sed -n 's/^folder=//p' "$record" >"$list.folders"
        while IFS= read -r dir; do
            if [ "$dir" = "$base" ] || under "$dir"; then folders="$folders$dir
"; fi
        done <"$list.folders"
    fi
    if ! cmake --install "$build" --prefix "$prefix" >/dev/null 2>"$list.err"; then
        say "the install failed part way, and nothing is recorded; CMake said:"
        cat "$list.err" >&2
        rm -f "$list.err"
        say "make uninstall PREFIX='$prefix' removes what it wrote, where that holds the bytes an install writes"
        exit 1
    fi
    rm -f "$list.err" "$build/install_manifest.txt" 2>/dev/null || true
    # The record is written only once every file holds the bytes staged.
    while IFS= read -r line; do
        file=$destdir${line#*  }
        if [ ! -f "$file" ] || [ "$(sha256sum <"$file")" != "${line%%  *}  -" ]; then
            refuse "$file does not hold what the install wrote; nothing is recorded"
        fi
    done <"$list"
    {
        printf 'prefix=%s\n' "$prefix"
        printf 'destdir=%s\n' "$destdir"
        printf '%s' "$folders" | LC_ALL=C sort -u | while IFS= read -r dir; do
            printf 'folder=%s\n' "$dir"
        done
        cat "$list"
    } >"$record.new.$$" && mv -f "$record.new.$$" "$record" || {
        rm -f "$record.new.$$"
        refuse "the record $record could not be written"
    }
    while IFS= read -r line; do
        say "installed $destdir${line#*  }"
    done <"$list"
    exit 0
fi

[ "$mode" = uninstall ] || refuse "no such mode: $mode"

folders=
if [ -f "$record" ]; then
    # The record may belong to another user than the one who runs this: it
    # is read as outside input, and one entry that is not what an install
    # writes refuses them all.
    : >"$list"
    while IFS= read -r line; do
        case $line in
        prefix=*) [ "${line#prefix=}" = "$prefix" ] || refuse "$record is for PREFIX=${line#prefix=}, not $prefix; nothing was removed" ;;
        destdir=*) [ "${line#destdir=}" = "$destdir" ] || refuse "$record is for DESTDIR=${line#destdir=}, not $destdir; nothing was removed" ;;
        folder=*)
            dir=${line#folder=}
            [ "$dir" = "$base" ] || under "$dir" || refuse "$record names the folder '$dir', which is not under $prefix; nothing was removed"
            folders="$dir
$folders"
            ;;
        *)
            sum=${line%%  *} file=${line#*  }
            case $sum in *[!0-9a-f]* | '') refuse "$record holds a line that is not an install's: '$line'; nothing was removed" ;; esac
            [ ${#sum} -eq 64 ] && [ "$file" != "$line" ] ||
                refuse "$record holds a line that is not an install's: '$line'; nothing was removed"
            under "$file" || refuse "$record names '$file', which is not a plain path under $prefix; nothing was removed"
            printf '%s\n' "$line" >>"$list"
            ;;
        esac
    done <"$record"
else
    say "no record of an install to $destdir$prefix in $build; removing what such an install" \
        "puts there, where it holds the bytes that install writes"
    if [ ! -f "$build/CMakeCache.txt" ]; then
        (cd "$(dirname "$0")/.." && cmake --preset program >/dev/null)
    fi
    cmake --build "$build" --target encircle >/dev/null
    stage "$list"
fi

# Each file is judged before any is removed: a removal that needs another
# user's rights stops the uninstall before it starts.
removed=0 kept=0
while IFS= read -r line; do
    sum=${line%%  *} file=$destdir${line#*  }
    if [ -f "$file" ] && [ "$(sha256sum <"$file")" = "$sum  -" ] && [ ! -w "${file%/*}" ]; then
        refuse "$file cannot be removed by you: its folder belongs to $(owner "${file%/*}");" \
            "run the uninstall with the rights of the one who installed it (as root: sudo make uninstall" \
            "PREFIX='$prefix'); nothing was removed"
    fi
done <"$list"
while IFS= read -r line; do
    sum=${line%%  *} file=$destdir${line#*  }
    [ -e "$file" ] || [ -L "$file" ] || continue
    if [ -f "$file" ] && [ "$(sha256sum <"$file")" = "$sum  -" ]; then
        rm -f -- "$file"
        say "removed $file"
        removed=$((removed + 1))
    else
        say "kept $file: it is not what the install wrote"
        kept=$((kept + 1))
    fi
done <"$list"
# The folders the install created, deepest first, where they are empty.
printf '%s' "$folders" | LC_ALL=C sort -r | while IFS= read -r dir; do
    [ -d "$destdir$dir" ] || continue
    if rmdir -- "$destdir$dir" 2>/dev/null; then
        say "removed the folder $destdir$dir, which the install created"
    else
        say "kept the folder $destdir$dir: it holds other files"
    fi
done
[ "$kept" -eq 0 ] || exit 1
rm -f "$record"
[ "$removed" -gt 0 ] || say "nothing of it was there to remove"
