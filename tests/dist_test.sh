#!/bin/sh
# The source tarball stands alone: it holds every file the commit tracks,
# and source-date-epoch with the commit's time, and nothing else, under one
# folder; unpacked where no git tree is around it, make test passes there,
# with the zips' time taken from that file.
# Usage: dist_test.sh TARBALL WORK-FOLDER    (run in the git tree)
set -eu
tarball=$1 work=$(mkdir -p "$2" && cd "$2" && pwd)
fail() { echo "dist test: $*" >&2; exit 1; }
name=$(basename "$tarball" .tar.gz)
want=$( (git ls-tree -r --name-only HEAD | sed "s|^|$name/|"
    printf '%s\n' "$name/source-date-epoch" "$name/packaging/rpm/encircle.spec") | LC_ALL=C sort)
have=$(tar tzf "$tarball" | grep -v '/$' | LC_ALL=C sort)
[ "$have" = "$want" ] || fail "the tarball's files are not the tracked ones:
$(printf '%s\n' "$want" >"$work.want"; printf '%s\n' "$have" | diff "$work.want" - | head -20)"
rm -f "$work.want"
owners=$(tar tvzf "$tarball" | awk '{ print $2 }' | sort -u)
[ "$owners" = "root/root" ] || fail "owners other than root: $owners"
[ "$(tar xzOf "$tarball" "$name/source-date-epoch")" = "$(git log -1 --format=%ct)" ] ||
    fail "source-date-epoch is not the commit's time"
version=${name#encircle-}
[ "$(tar xzOf "$tarball" "$name/packaging/rpm/encircle.spec" | sed -n 's/^Version: *//p')" = "$version" ] ||
    fail "the rpm spec does not carry the version $version"
# The modes and bytes are the commit's, whatever the user's umask and git
# config (tar.umask, core.autocrlf).
modes=$(tar tvzf "$tarball" | awk '{ print $1 }' | sort -u | grep -v -x -E -e '-rw-r--r--|-rwxr-xr-x|drwxr-xr-x' || true)
[ -z "$modes" ] || fail "modes other than 644 and 755: $modes"
gzip -lv "$tarball" >/dev/null
[ "$(od -An -tu4 -j4 -N4 "$tarball" | tr -d ' ')" = 0 ] || fail "the gzip holds a time"

# Unpacked outside any git tree, as a packager does, in a folder whose
# path has a blank.
work=$work/with\ blank
rm -rf "$work"
mkdir -p "$work"
tar xzf "$tarball" -C "$work"
changed=$(git ls-tree -r HEAD | while read -r _ type blob file; do
    [ "$type" != blob ] || [ "$(git hash-object --no-filters "$work/$name/$file")" = "$blob" ] || echo "$file"
done)
[ -z "$changed" ] || fail "the tarball's bytes are not the commit's: $changed"
(cd "$work/$name" && GIT_CEILING_DIRECTORIES=$work make test >"$work/make-test.log" 2>&1) ||
    fail "make test failed in the unpacked tarball: $(tail -n 20 "$work/make-test.log")"
grep -q "tests passed, 0 tests failed" "$work/make-test.log" || fail "no tests ran: $(tail -n 5 "$work/make-test.log")"
grep -q "The zips' file times: $(git log -1 --format=%ct), from source-date-epoch" "$work/$name/build/make-test.log" ||
    fail "the build did not take the commit's time from source-date-epoch"
echo "dist test: $tarball holds the tracked files alone, and make test passes in it: $(grep "tests passed" "$work/make-test.log")"
rm -rf "$work"
