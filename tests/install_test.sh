#!/bin/sh
# Installs and uninstalls through the project's scripts, the way make
# install and make uninstall do, into folders that already hold other
# programs' files, and checks that nothing but the install's own files is
# ever removed: not another program's file at the same name on the live
# system under a staged install, not a file changed since the install, not
# another prefix's install.
# Usage: install_test.sh BUILD-FOLDER WORK-FOLDER BINDIR MANDIR SCRIPTS-FOLDER
set -eu
build=$1 work=$2 bindir=$3 mandir=$4 scripts=$5
fail() { echo "install test: $*" >&2; exit 1; }
state() { (cd "$work" && find . ! -name record ! -name said | sort && cat "pd/$bindir/encircle"); }
install() { sh "$scripts/install.sh" "$build" "$1" "$work/record" 2>/dev/null; }
# Runs the uninstall, keeping its messages in $work/said; its status is $?.
uninstall() { sh "$scripts/uninstall.sh" "$build" "$1" "$work/record" 2>"$work/said"; }

rm -rf "$work"
mkdir -p "$work/pa/$bindir" "$work/pa/$mandir/man1" "$work/pd/$bindir"
echo other >"$work/pa/$bindir/other-program"
echo 'another program' >"$work/pd/$bindir/encircle"
before=$(state)

# With the record, and then with none, as after make clean.
for record in kept gone; do
    install "$work/pa"
    test -x "$work/pa/$bindir/encircle" || fail "no $bindir/encircle"
    test -f "$work/pa/$mandir/man1/encircle.1" || fail "no $mandir/man1/encircle.1"
    [ $record = kept ] || rm "$work/record"
    uninstall "$work/pa" || fail "the uninstall ($record record) failed: $(cat "$work/said")"
    [ "$(state)" = "$before" ] || fail "($record record) the folders were\n$before\nand are now\n$(state)"
done

# A staged install leaves the live file of the same name alone.
for record in kept gone; do
    DESTDIR=$work/stage install "$work/pd"
    test -x "$work/stage$work/pd/$bindir/encircle" || fail "the staged install wrote no $bindir/encircle"
    [ $record = kept ] || rm "$work/record"
    DESTDIR=$work/stage uninstall "$work/pd" || fail "the staged uninstall ($record record) failed: $(cat "$work/said")"
    test ! -e "$work/stage$work/pd/$bindir/encircle" || fail "($record record) the staged program is still there"
    rm -rf "$work/stage"
    [ "$(state)" = "$before" ] || fail "($record record) the staged uninstall changed\n$before\ninto\n$(state)"
done

# Without the record, another program at the same name is not the install's.
uninstall "$work/pd" && fail "the uninstall succeeded over another program's $bindir/encircle"
grep -q "kept $work/pd/$bindir/encircle" "$work/said" || fail "the kept file was not named: $(cat "$work/said")"
[ "$(state)" = "$before" ] || fail "the uninstall over another program changed\n$before\ninto\n$(state)"

# Another prefix, or another DESTDIR, than the record's is refused, naming both.
install "$work/pa"
installed=$(state)
for named in "PREFIX=$work/pd DESTDIR=" "PREFIX=$work/pa DESTDIR=$work/stage"; do
    prefix=${named#PREFIX=} prefix=${prefix%% *}
    DESTDIR=${named##*DESTDIR=} uninstall "$prefix" && fail "an uninstall with $named was not refused"
    grep -q "PREFIX=$work/pa DESTDIR=," "$work/said" && grep -q "$named;" "$work/said" ||
        fail "the refusal of $named does not name both installs: $(cat "$work/said")"
    [ "$(state)" = "$installed" ] || fail "the refused uninstall ($named) removed something"
done

# A file changed since the install is kept and named; the rest goes.
echo changed >>"$work/pa/$mandir/man1/encircle.1"
uninstall "$work/pa" && fail "the uninstall succeeded with a changed file left"
grep -q "kept $work/pa/$mandir/man1/encircle.1" "$work/said" || fail "the changed file was not named: $(cat "$work/said")"
test -f "$work/pa/$mandir/man1/encircle.1" || fail "the changed file was removed"
test ! -e "$work/pa/$bindir/encircle" || fail "the unchanged program was not removed"
echo "install test: only the install's own, unchanged files were removed, with the record and without"
