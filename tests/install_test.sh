#!/bin/sh
# Installs and uninstalls through the project's script, the way make
# install and make uninstall do, into folders that already hold other
# programs' files, and checks that nothing but the install's own files is
# ever removed: not another program's file at the same name on the live
# system under a staged install, not a file changed since the install, not
# another prefix's install, not a file that a tampered record names. A
# value the install cannot carry, or a prefix it cannot wholly write, is
# refused before anything is installed.
# Usage: install_test.sh BUILD-FOLDER WORK-FOLDER BINDIR MANDIR SCRIPTS-FOLDER
set -eu
build=$1 work=$2 bindir=$3 mandir=$4 scripts=$5
fail() { printf 'install test: %b\n' "$*" >&2; exit 1; }
export ENCIRCLE_INSTALL_RECORDS="$work/records"
state() { (cd "$work" && find . ! -path './records*' ! -name said | LC_ALL=C sort && cat "pd/$bindir/encircle"); }
# Each keeps its messages in $work/said; its status is $?.
install() { sh "$scripts/install.sh" install "$build" "$1" 2>"$work/said"; }
uninstall() { sh "$scripts/install.sh" uninstall "$build" "$1" 2>"$work/said"; }
said() { grep -qF -- "$1" "$work/said" || fail "$2 does not say '$1': $(cat "$work/said")"; }
records() { find "$work/records" -type f | wc -l; }

rm -rf "$work"
mkdir -p "$work/pa/$bindir" "$work/pa/$mandir/man1" "$work/pd/$bindir" "$work/records" "$work/outside"
echo other >"$work/pa/$bindir/other-program"
echo 'another program' >"$work/pd/$bindir/encircle"
before=$(state)

# With the record, and then with none, as after make clean.
for record in kept gone; do
    install "$work/pa" || fail "the install failed: $(cat "$work/said")"
    test -x "$work/pa/$bindir/encircle" || fail "no $bindir/encircle"
    test -f "$work/pa/$mandir/man1/encircle.1" || fail "no $mandir/man1/encircle.1"
    [ $record = kept ] || rm "$work"/records/*
    uninstall "$work/pa" || fail "the uninstall ($record record) failed: $(cat "$work/said")"
    [ "$(state)" = "$before" ] || fail "($record record) the folders were\n$before\nand are now\n$(state)"
done

# A staged install leaves the live file of the same name alone.
for record in kept gone; do
    DESTDIR=$work/stage install "$work/pd" || fail "the staged install failed: $(cat "$work/said")"
    test -x "$work/stage$work/pd/$bindir/encircle" || fail "the staged install wrote no $bindir/encircle"
    [ $record = kept ] || rm "$work"/records/*
    DESTDIR=$work/stage uninstall "$work/pd" || fail "the staged uninstall ($record record) failed: $(cat "$work/said")"
    test ! -e "$work/stage$work/pd/$bindir/encircle" || fail "($record record) the staged program is still there"
    rm -rf "$work/stage"
    [ "$(state)" = "$before" ] || fail "($record record) the staged uninstall changed\n$before\ninto\n$(state)"
done

# Without the record, another program at the same name is not the install's.
uninstall "$work/pd" && fail "the uninstall succeeded over another program's $bindir/encircle"
said "kept $work/pd/$bindir/encircle" "the uninstall over another program"
[ "$(state)" = "$before" ] || fail "the uninstall over another program changed\n$before\ninto\n$(state)"

# The folders an install creates go with it, when they are left empty; a
# folder that held something before stays.
install "$work/new/prefix" || fail "the install to a new prefix failed: $(cat "$work/said")"
install "$work/new/prefix" || fail "the install again to a new prefix failed: $(cat "$work/said")"
uninstall "$work/new/prefix" || fail "the uninstall from a new prefix failed: $(cat "$work/said")"
test ! -e "$work/new" || fail "the new prefix's folders: $(find "$work/new")"
install "$work/new/prefix"
echo mine >"$work/new/prefix/share/mine"
uninstall "$work/new/prefix" || fail "the uninstall beside another file failed: $(cat "$work/said")"
said "kept the folder $work/new/prefix/share: it holds other files" "the uninstall beside another file"
test -f "$work/new/prefix/share/mine" && test ! -e "$work/new/prefix/$bindir" ||
    fail "the folders the install created, beside another file: $(find "$work/new")"
rm -r "$work/new"
[ "$(state)" = "$before" ] || fail "the folders were\n$before\nand are now\n$(state)"

# Two prefixes keep a record each, even when installed at once: each
# uninstall removes its own files, and only them.
for try in 1 2 3 4 5; do
    sh "$scripts/install.sh" install "$build" "$work/pa" 2>/dev/null &
    sh "$scripts/install.sh" install "$build" "$work/pb" 2>/dev/null &
    wait
    [ "$(records)" -eq 2 ] || fail "try $try: two installs at once left $(records) records"
    grep -qx "prefix=$work/pa" "$work"/records/* && grep -qx "prefix=$work/pb" "$work"/records/* ||
        fail "try $try: the records lost an install: $(cat "$work"/records/*)"
    uninstall "$work/pb" || fail "try $try: the uninstall of the second prefix failed: $(cat "$work/said")"
    test -x "$work/pa/$bindir/encircle" || fail "try $try: the uninstall of one prefix removed the other's program"
    uninstall "$work/pa" || fail "try $try: the uninstall of the first prefix failed: $(cat "$work/said")"
    grep -q "no record" "$work/said" && fail "try $try: the first prefix's record was lost"
done
rm -rf "$work/pb"
[ "$(state)" = "$before" ] || fail "the installs at once left\n$(state)\nnot\n$before"

# A record names only the folders the install made: a file in it never
# adds a removal, and a folder off the way to the install's files, or any
# other line, refuses the uninstall, which shows it, odd bytes visible, and
# removes nothing.
echo 'not the install' >"$work/outside/victim"
sum=$(sha256sum <"$work/outside/victim") sum=${sum%% *}
cr=$(printf '\r')
for row in "passed|$sum  $work/outside/victim" "passed|$sum  $work/pa/../outside/victim" \
    "refused|folder=$work/outside" "refused|folder=$work/pa/$bindir/../../outside" \
    "refused|folder=$work/pa/$bindir$cr" "refused|folder=$work/pa/$bindir " "refused|outside/victim"; do
    outcome=${row%%|*} planted=${row#*|} pre=$(state)
    install "$work/pa"
    record=$(echo "$work"/records/*)
    printf '%s\n' "$planted" >>"$record"
    installed=$(state)
    if [ "$outcome" = passed ]; then
        uninstall "$work/pa" || fail "an uninstall with '$planted' in its record failed: $(cat "$work/said")"
        test -f "$work/outside/victim" || fail "the uninstall removed $work/outside/victim"
        [ "$(state)" = "$pre" ] || fail "the uninstall with '$planted' left\n$(state)"
        continue
    fi
    uninstall "$work/pa" && fail "an uninstall with '$planted' in its record was not refused"
    shown=$(printf '%s' "${planted#folder=}" | sed "s/$cr\$/\\\\r/")
    said "$shown'" "the refusal of '$planted'"
    said "nothing was removed" "the refusal of '$planted'"
    [ "$(state)" = "$installed" ] || fail "the refused uninstall ('$planted') removed something"
    rm "$work"/records/*
    uninstall "$work/pa" >/dev/null || fail "the uninstall with no record failed: $(cat "$work/said")"
done
rm "$work/outside/victim"

# Nothing is removed through a symbolic link on the way down from the
# prefix, or from the highest folder the install made: a folder of the
# install moved elsewhere and linked back, with a copy of the install's
# own bytes there, is kept and named, and so are that folder's folders.
mkdir "$work/v"
install "$work/pa"
mv "$work/pa/$mandir" "$work/v/man"
echo precious >"$work/v/man/precious.txt"
ln -s "$work/v/man" "$work/pa/$mandir"
uninstall "$work/pa" && fail "the uninstall through a linked manual folder succeeded"
said "kept $work/pa/$mandir/man1/encircle.1: $work/pa/$mandir is a symbolic link" "the uninstall through a link"
test -f "$work/v/man/man1/encircle.1" && test -f "$work/v/man/precious.txt" ||
    fail "the uninstall removed a file through a link: $(find "$work/v")"
test ! -e "$work/pa/$bindir/encircle" || fail "the uninstall through a link kept the program"
rm "$work/pa/$mandir" "$work"/records/*
mv "$work/v/man" "$work/pa/$mandir"
rm "$work/pa/$mandir/precious.txt" "$work/pa/$mandir/man1/encircle.1"
for linked in "$work/new/prefix/$bindir" "$work/new/prefix" "$work/new"; do
    install "$work/new/prefix" || fail "the install to a new prefix failed: $(cat "$work/said")"
    mv "$linked" "$work/v/moved"
    ln -s "$work/v/moved" "$linked"
    copy=$(cd "$work/v" && find . | LC_ALL=C sort)
    uninstall "$work/new/prefix" && fail "the uninstall with $linked linked elsewhere succeeded"
    said "is a symbolic link" "the uninstall with $linked linked elsewhere"
    [ "$(cd "$work/v" && find . | LC_ALL=C sort)" = "$copy" ] ||
        fail "the uninstall with $linked linked elsewhere removed from the link's folder:\n$copy\nis now\n$(cd "$work/v" && find . | LC_ALL=C sort)"
    rm -rf "$work/new" "$work/v/moved" "$work"/records/*
done
rmdir "$work/v"
[ "$(state)" = "$before" ] || fail "the folders were\n$before\nand are now\n$(state)"

# One prefix has one name: '//', '/./' and a trailing '/' name the same
# folder, for install and uninstall alike, and a '..' is refused.
install "$work//pa/./" || fail "the install to $work//pa/./ failed: $(cat "$work/said")"
uninstall "$work/pa" || fail "the uninstall of $work//pa/./ as $work/pa failed: $(cat "$work/said")"
[ "$(state)" = "$before" ] && [ "$(records)" -eq 0 ] || fail "the install to $work//pa/./ left\n$(state)"
DESTDIR=$work/stage/ install "$work/pd" || fail "the install with DESTDIR=$work/stage/ failed: $(cat "$work/said")"
DESTDIR=$work//stage uninstall "$work/pd" || fail "the uninstall with DESTDIR=$work//stage failed: $(cat "$work/said")"
rmdir "$work/stage" && [ "$(records)" -eq 0 ] || fail "the uninstall with another DESTDIR's spelling left $(find "$work/stage")"
install "$work/pa/../pd" && fail "the install to $work/pa/../pd was not refused"
said "nothing was installed" "the refusal of a '..'"
[ "$(state)" = "$before" ] || fail "the refused install to $work/pa/../pd wrote\n$(state)"

# Two installs to one prefix at once: the record holds the folders that
# either made, so that the uninstall removes them all.
for try in 1 2 3 4 5; do
    sh "$scripts/install.sh" install "$build" "$work/new/prefix" 2>/dev/null &
    sh "$scripts/install.sh" install "$build" "$work/new/prefix" 2>/dev/null &
    wait
    uninstall "$work/new/prefix" || fail "try $try: the uninstall after two installs at once failed: $(cat "$work/said")"
    test ! -e "$work/new" || fail "try $try: two installs at once left $(find "$work/new")"
done

# A changed file is kept and named; the rest goes.
install "$work/pa"
echo changed >>"$work/pa/$mandir/man1/encircle.1"
uninstall "$work/pa" && fail "the uninstall succeeded with a changed file left"
said "kept $work/pa/$mandir/man1/encircle.1" "the uninstall of a changed file"
test -f "$work/pa/$mandir/man1/encircle.1" || fail "the changed file was removed"
test ! -e "$work/pa/$bindir/encircle" || fail "the unchanged program was not removed"
rm "$work/pa/$mandir/man1/encircle.1" "$work"/records/*
[ "$(state)" = "$before" ] || fail "the folders were\n$before\nand are now\n$(state)"

# What the install cannot carry or wholly write is refused before
# anything is installed, saying why.
nl='
'
for value in "PREFIX=$work/x;y" "PREFIX=$work/x\\cy" "PREFIX=$work/x${nl}y" "PREFIX=" "PREFIX=relative" \
    "DESTDIR=$work/x;y" "DESTDIR=$work/x\\cy" "PREFIX=$work/pa/$bindir/other-program"; do
    name=${value%%=*} prefix=$work/x
    case $value in
    PREFIX=*) prefix=${value#PREFIX=} ;;
    DESTDIR=*) export DESTDIR="${value#DESTDIR=}" ;;
    esac
    if sh "$scripts/install.sh" check "$prefix" 2>"$work/said" && install "$prefix"; then
        fail "the install with $value was not refused"
    fi
    grep -q "nothing was" "$work/said" || fail "the refusal of $value does not say so: $(cat "$work/said")"
    unset DESTDIR
    [ "$(state)" = "$before" ] || fail "the refused install with $value wrote\n$(state)"
    [ "$(records)" -eq 0 ] || fail "the refused install with $value left a record"
done
mkdir "$work/pa/$bindir/encircle"
install "$work/pa" && fail "the install over a folder at $bindir/encircle was not refused"
said "$work/pa/$bindir/encircle is in the way" "the refusal of a folder at $bindir/encircle"
test ! -e "$work/pa/$mandir/man1/encircle.1" || fail "the refused install wrote the manual"
rmdir "$work/pa/$bindir/encircle"

# Folders the user cannot write. Root may write anywhere; in a user
# namespace of its own it has a plain user's rights.
as_user=
if [ "$(id -u)" -eq 0 ]; then
    if unshare -U true 2>/dev/null; then as_user="unshare -U"; else as_user=none; fi
fi
if [ "$as_user" = none ]; then
    echo "install test: skipped the cases of a folder the user cannot write (root, and no user namespace)"
else
    chmod a-w "$work/pa/$mandir/man1"
    $as_user sh "$scripts/install.sh" install "$build" "$work/pa" 2>"$work/said" &&
        fail "the install to a prefix whose manual folder is not writable was not refused"
    said "$work/pa/$mandir/man1 cannot be written by you" "the refused install to a read-only folder"
    test ! -e "$work/pa/$bindir/encircle" || fail "the refused install wrote $bindir/encircle"
    chmod u+w "$work/pa/$mandir/man1"
    install "$work/pa"
    chmod a-w "$work/pa/$bindir"
    $as_user sh "$scripts/install.sh" uninstall "$build" "$work/pa" 2>"$work/said" &&
        fail "an uninstall without the rights to remove was not refused"
    said "run the uninstall with the rights of the one who installed it" "the refused uninstall"
    test -f "$work/pa/$mandir/man1/encircle.1" || fail "the refused uninstall removed the manual"
    chmod u+w "$work/pa/$bindir"
    # In a tree whose build another user owns, the refusal says so.
    chmod a-w "$build"
    $as_user sh "$scripts/install.sh" uninstall "$build" "$work/pa" 2>"$work/said" &&
        fail "an uninstall in a build the user cannot write was not refused"
    chmod u+w "$build"
    said "nothing was removed" "the refused uninstall in a build of another user's"
    uninstall "$work/pa" || fail "the uninstall failed: $(cat "$work/said")"
fi
[ "$(state)" = "$before" ] || fail "the folders were\n$before\nand are now\n$(state)"
echo "install test: only the install's own files were written and removed, and every refusal held"
