#!/bin/sh
# Installs the program from a build; removes what such an install writes,
# and nothing else. DESTDIR comes from the environment, as CMake takes it.
# Usage: install.sh check PREFIX [BUILD]     fails, saying why and what to
#                                            do, when the install cannot go
#                                            there or BUILD cannot be written
#        install.sh install BUILD PREFIX
#        install.sh uninstall BUILD PREFIX
#
# Both stage an install of this build in a scratch folder of their own and
# take from it the files, and their bytes, that an install to PREFIX
# writes. The uninstall removes such a file only where it holds those very
# bytes and no folder on its way down from the prefix is a symbolic link:
# whatever a record or the file system says, it never removes another
# file. Each DESTDIR and PREFIX has a record in BUILD of the folders that
# its install created, and nothing else; the uninstall removes those that
# are left empty, if they are on the way to a file it removes.
set -eu
destdir=${DESTDIR:-}
mode=$1
case $mode in uninstall) me=uninstall done=removed ;; *) me=install done=installed ;; esac
say() { printf '%s: %s\n' "$me" "$*" >&2; }
refuse() { say "$*; nothing was $done"; exit 1; }

# A path as the user can read it: a carriage return as \r, a byte outside
# printable ASCII as \xNN, so that a look-alike letter shows.
visible() {
    printf '%s' "$1" | LC_ALL=C od -An -v -tu1 | LC_ALL=C awk '
        { for (i = 1; i <= NF; i++) {
            c = $i + 0
            if (c == 9) s = s "\\t"; else if (c == 10) s = s "\\n"; else if (c == 13) s = s "\\r"
            else if (c == 92) s = s "\\\\"; else if (c < 32 || c > 126) s = s sprintf("\\x%02x", c)
            else s = s sprintf("%c", c) } }
        END { printf "%s", s }'
}

# The one name of a folder that install and uninstall agree on: absolute,
# no empty or '.' part, no trailing '/'. A '..' would name another folder
# than the text says when a link is on the way, so it is refused.
canonical() {
    what=$1 path=$2
    case $path in
    *\;* | *\\*) refuse "$what holds a ';' or a backslash, which CMake would take apart: '$(visible "$path")'" ;;
    esac
    case $path in *'
'*) refuse "$what holds a line feed: '$(visible "$path")'" ;;
    esac
    case $path in /*) ;; *) path=$PWD/$path ;; esac
    case $path/ in */../*) refuse "$what holds a '..' part: '$(visible "$path")'; name the folder without it" ;; esac
    path=$(printf '%s/\n' "$path" | sed -e 's#//*#/#g' -e ':a' -e 's#/\./#/#g' -e 'ta' -e 's#/$##')
    canon=$path
}

check_prefix() {
    [ -n "$1" ] || refuse "PREFIX is empty; name the folder to install under, as PREFIX=/usr/local (the default)" \
        "or PREFIX=\$HOME/.local"
    case $1 in /*) ;; *) refuse "PREFIX must be an absolute path, not '$(visible "$1")'" ;; esac
    canonical PREFIX "$1"
    prefix=${canon:-/} base=$canon
    if [ -n "$destdir" ]; then
        canonical DESTDIR "$destdir"
        destdir=$canon
    fi
}

# The nearest folder of a path that exists: the one an install writes into
# first. Anything else on the way would stop the install part way.
nearest() {
    dir=$1
    while [ ! -d "$dir" ]; do
        if [ -e "$dir" ] || [ -L "$dir" ]; then
            refuse "$(visible "$dir") is in the way: the install needs a folder there"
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
[ "$mode" = install ] || [ "$mode" = uninstall ] || refuse "no such mode: $mode"

build=$2
check_prefix "$3"
[ -w "$build" ] || { build_hint; refuse "the build $build cannot be written by you"; }
# The records live in the build, or where ENCIRCLE_INSTALL_RECORDS says
# (the tests keep theirs apart from a user's own).
records=${ENCIRCLE_INSTALL_RECORDS:-$build}
key=$(printf '%s\n%s\n' "$destdir" "$prefix" | sha256sum | cut -c1-16)
record=$records/install-record-$key.txt
# Every scratch file is in this folder, made by mktemp: no name in it can
# be guessed and planted beforehand.
work=$(mktemp -d "${TMPDIR:-/tmp}/encircle-$me.XXXXXX") || refuse "no scratch folder could be made"
trap 'rm -rf "$work"' EXIT
trap 'exit 1' HUP INT TERM
# Installs and uninstalls with the same records take turns, so that no
# record is written from what another run has not finished.
mkdir -p "$records"
if command -v flock >/dev/null 2>&1; then
    exec 9<"$records"
    flock 9
fi

# Installs the build into the scratch folder, and writes "CHECKSUM  PATH"
# into $work/list for each file that an install to PREFIX writes.
stage() {
    rm -f "$build/install_manifest.txt" 2>/dev/null || true
    if ! DESTDIR=$work/stage cmake --install "$build" --prefix "$prefix" >/dev/null 2>"$work/err"; then
        say "the install could not be staged in $work/stage; CMake said:"
        cat "$work/err" >&2
        build_hint
        refuse "the install could not be staged"
    fi
    rm -f "$build/install_manifest.txt" 2>/dev/null || true
    (cd "$work/stage" && find . ! -type d) | LC_ALL=C sort | while IFS= read -r file; do
        file=${file#.}
        sum=$(sha256sum <"$work/stage$file")
        printf '%s  %s\n' "${sum%% *}" "$file"
    done >"$work/list"
}

# On the way to a staged file: a folder an install may create.
on_the_way() {
    while IFS= read -r line; do
        case ${line#*  } in "$1"/*) return 0 ;; esac
    done <"$work/list"
    return 1
}

# The recorded folders that are on the way to a staged file, one a line,
# into $work/folders. Anything else in a record is refused: it may belong
# to another user than the one who runs this. A line of a file and its
# checksum, as older records held, is passed over.
read_record() {
    : >"$work/folders"
    [ -f "$record" ] || return 0
    while IFS= read -r line; do
        case $line in
        prefix=*) [ "${line#prefix=}" = "$prefix" ] || refuse "$record is for PREFIX='$(visible "${line#prefix=}")', not $prefix" ;;
        destdir=*) [ "${line#destdir=}" = "$destdir" ] || refuse "$record is for DESTDIR='$(visible "${line#destdir=}")', not $destdir" ;;
        folder=*)
            dir=${line#folder=}
            case $dir in /?*) on_the_way "$dir" ;; *) false ;; esac ||
                refuse "$record names the folder '$(visible "$dir")', on the way to no file of the install"
            printf '%s\n' "$dir" >>"$work/folders"
            ;;
        *)
            case $line in
            ????????????????????????????????????????????????????????????????'  '/*) ;;
            *) refuse "$record holds a line that is not an install's: '$(visible "$line")'" ;;
            esac
            ;;
        esac
    done <"$record"
}

# After make clean the uninstall builds the program again to learn what an
# install writes; a build that is there is taken as it is, since a rebuild
# of a changed tree would differ from what was installed.
if [ "$mode" = uninstall ] && [ ! -f "$build/encircle" ]; then
    if [ ! -f "$build/CMakeCache.txt" ]; then
        (cd "$(dirname "$0")/.." && cmake --preset program >/dev/null) || refuse "the build could not be configured"
    fi
    cmake --build "$build" --target encircle >/dev/null || refuse "the program could not be built"
fi
stage
read_record

if [ "$mode" = install ]; then
    # Everything is checked before anything is written: a folder or other
    # non-file where a file goes, and each folder the files go into.
    while IFS= read -r line; do
        file=$destdir${line#*  }
        if [ -e "$file" ] || [ -L "$file" ]; then
            [ -f "$file" ] || refuse "$(visible "$file") is in the way: it is not a plain file"
        fi
        nearest "${file%/*}"
        [ -w "$dir" ] || refuse "$dir cannot be written by you (it belongs to $(owner "$dir")), and $file goes there"
        # The folders that this install will create, under DESTDIR.
        dir=${line#*  } dir=${dir%/*}
        while [ -n "$dir" ] && [ ! -d "$destdir$dir" ]; do
            printf '%s\n' "$dir" >>"$work/folders"
            dir=${dir%/*}
        done
    done <"$work/list"
    if ! cmake --install "$build" --prefix "$prefix" >/dev/null 2>"$work/err"; then
        say "the install failed part way, and nothing is recorded; CMake said:"
        cat "$work/err" >&2
        say "make uninstall PREFIX='$prefix' removes what it wrote, where that holds the bytes an install writes"
        exit 1
    fi
    rm -f "$build/install_manifest.txt" 2>/dev/null || true
    while IFS= read -r line; do
        file=$destdir${line#*  }
        if [ ! -f "$file" ] || [ "$(sha256sum <"$file")" != "${line%%  *}  -" ]; then
            say "$file does not hold what the install wrote; nothing is recorded"
            exit 1
        fi
    done <"$work/list"
    # The record is made in full beside its place and then renamed onto it:
    # a rename replaces whatever is at that name, and follows no link.
    new=$(mktemp "$records/install-record.XXXXXX") || { build_hint; say "no record could be made in $records"; exit 1; }
    {
        printf 'prefix=%s\n' "$prefix"
        printf 'destdir=%s\n' "$destdir"
        LC_ALL=C sort -u "$work/folders" | sed 's/^/folder=/'
    } >"$new" && mv -f "$new" "$record" || {
        rm -f "$new"
        say "the record $record could not be written"
        exit 1
    }
    while IFS= read -r line; do
        say "installed $destdir${line#*  }"
    done <"$work/list"
    exit 0
fi

[ -f "$record" ] || say "no record of an install to $destdir$prefix in $records: the folders it created stay"

# The folder below which nothing may be a link: the prefix, or the
# highest folder that the install created above it.
top=$destdir$base
while IFS= read -r dir; do
    if [ $((${#destdir} + ${#dir})) -lt ${#top} ]; then top=$destdir$dir; fi
done <"$work/folders"
[ "$top" = "$destdir$base" ] || top=${top%/*}

# The first symbolic link on the way from $top down to a path, or nothing.
link_on_the_way() {
    path=$1 found=
    while [ "${#path}" -gt "${#top}" ]; do
        if [ -L "$path" ]; then found=$path; fi
        path=${path%/*}
    done
    printf '%s' "$found"
}

# Each file is judged before any is removed: a removal that needs another
# user's rights stops the uninstall before it starts.
: >"$work/remove"
kept=0
while IFS= read -r line; do
    sum=${line%%  *} file=$destdir${line#*  }
    [ -e "$file" ] || [ -L "$file" ] || continue
    link=$(link_on_the_way "$file")
    if [ -n "$link" ]; then
        say "kept $(visible "$file"): $(visible "$link") is a symbolic link, which the install did not make"
        kept=$((kept + 1))
    elif [ ! -f "$file" ] || [ "$(sha256sum <"$file")" != "$sum  -" ]; then
        say "kept $(visible "$file"): it is not what the install wrote"
        kept=$((kept + 1))
    elif [ ! -w "${file%/*}" ]; then
        refuse "$file cannot be removed by you: its folder belongs to $(owner "${file%/*}");" \
            "run the uninstall with the rights of the one who installed it (as root: sudo make uninstall" \
            "PREFIX='$prefix')"
    else
        printf '%s\n' "$file" >>"$work/remove"
    fi
done <"$work/list"
removed=0
while IFS= read -r file; do
    rm -f -- "$file"
    say "removed $file"
    removed=$((removed + 1))
done <"$work/remove"
# The folders the install created, deepest first, where they are empty.
LC_ALL=C sort -r -u "$work/folders" | while IFS= read -r dir; do
    dir=$destdir$dir
    link=$(link_on_the_way "$dir")
    if [ -n "$link" ]; then
        say "kept the folder $(visible "$dir"): $(visible "$link") is a symbolic link, which the install did not make"
    elif [ -d "$dir" ]; then
        if rmdir -- "$dir" 2>/dev/null; then
            say "removed the folder $dir, which the install created"
        else
            say "kept the folder $dir: it holds other files"
        fi
    fi
done
[ "$kept" -eq 0 ] || exit 1
rm -f "$record"
[ "$removed" -gt 0 ] || say "nothing of it was there to remove"
