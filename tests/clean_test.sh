#!/bin/sh
# make clean removes the build folders of the Makefile's own tree, started
# in another folder with -f or -C, whatever its path holds (a blank, a '$',
# a quote), and nothing of the folder it was started in or of a sibling
# whose name is part of the tree's; and nothing through a link.
# Usage: clean_test.sh MAKEFILE WORK-FOLDER
set -eu
makefile=$1 work=$2
fail() { echo "clean test: $*" >&2; exit 1; }
built() { mkdir -p "$1/build" "$1/build-web" "$1/out" "$1/tests/web/node_modules"; }
# A tree of its own: the Makefile and the script it runs.
tree() {
    mkdir -p "$1/scripts"
    cp "$makefile" "$1/Makefile"
    cp "$(dirname "$makefile")/scripts/clean.sh" "$1/scripts/"
    : >"$1/CMakeLists.txt"
}

for tree in tree 'my x' 'a$HOME' "it's"; do
    for how in -f -C; do
        rm -rf "$work"
        mkdir -p "$work/here"
        tree "$work/$tree"
        built "$work/$tree"
        built "$work/here"
        built "$work/x"
        built "$work/my"
        if [ $how = -f ]; then
            (cd "$work/here" && make -s -f "../$tree/Makefile" clean >/dev/null) || fail "make $how '$tree' failed"
        else
            (cd "$work/here" && make -s -C "../$tree" clean >/dev/null) || fail "make $how '$tree' failed"
        fi
        left=$(cd "$work" && find . -mindepth 2 -maxdepth 2 -type d | LC_ALL=C sort)
        want=$(for dir in here my x; do printf './%s/build\n./%s/build-web\n./%s/out\n./%s/tests\n' \
            $dir $dir $dir $dir; done; printf './%s/scripts\n./%s/tests\n' "$tree" "$tree")
        want=$(printf '%s\n' "$want" | LC_ALL=C sort)
        [ "$left" = "$want" ] || fail "make $how '$tree' clean left $left"
    done
done

# Through a link to the Makefile from another project's folder, the tree
# is the Makefile's own; a folder of the tree that is a link is removed as
# a link, and nothing is removed through it.
rm -rf "$work"
mkdir -p "$work/other/tests/web/audit/node_modules" "$work/audit/node_modules"
tree "$work/tree"
built "$work/tree"
built "$work/other"
ln -s "$work/audit" "$work/tree/tests/web/audit"
ln -s "$work/other/build" "$work/tree/build-linked"
ln -s "$work/tree/Makefile" "$work/other/Makefile"
: >"$work/other/CMakeLists.txt"
mkdir -p "$work/tree/debian/.debhelper"
: >"$work/tree/debian/encircle.debhelper.log"
(cd "$work/other" && make -s clean >/dev/null 2>&1) || fail "make clean through a link to the Makefile failed"
test -d "$work/other/build" && test -d "$work/other/tests/web/node_modules" && test -d "$work/audit/node_modules" ||
    fail "make clean removed another folder's files: $(cd "$work" && find . -name build -o -name node_modules)"
test ! -e "$work/tree/build" && test ! -e "$work/tree/build-linked" && test ! -e "$work/tree/tests/web/node_modules" ||
    fail "make clean through a link to the Makefile left the tree's builds"
test ! -e "$work/tree/debian/.debhelper" && test ! -e "$work/tree/debian/encircle.debhelper.log" ||
    fail "make clean left what debhelper wrote into debian/"

# A Makefile name that does not lead to the tree is refused, and named.
rm -rf "$work"
mkdir -p "$work"
built "$work"
tree "$work"
if (cd "$work" && MAKEFILES=Makefile make -s clean >/dev/null 2>"$work/said"); then
    fail "a Makefile read twice was not refused"
fi
grep -q "nothing was done" "$work/said" || fail "the refusal does not say so: $(cat "$work/said")"
test -d "$work/build" || fail "the refused clean removed build/"
echo "clean test: only the tree's own folders were removed, from any path"
