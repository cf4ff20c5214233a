#!/bin/sh
# make clean removes the build folders of the Makefile's own tree, started
# in another folder with -f or -C, whatever its path holds (a blank, a '$',
# a quote), and nothing of the folder it was started in or of a sibling
# whose name is part of the tree's.
# Usage: clean_test.sh MAKEFILE WORK-FOLDER
set -eu
makefile=$1 work=$2
fail() { echo "clean test: $*" >&2; exit 1; }
built() { mkdir -p "$1/build" "$1/build-web" "$1/out" "$1/tests/web/node_modules"; }

for tree in tree 'my x' 'a$HOME' "it's"; do
    for how in -f -C; do
        rm -rf "$work"
        mkdir -p "$work/here" "$work/$tree"
        cp "$makefile" "$work/$tree/Makefile"
        : >"$work/$tree/CMakeLists.txt"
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
            $dir $dir $dir $dir; done; printf './%s/tests\n' "$tree")
        want=$(printf '%s\n' "$want" | LC_ALL=C sort)
        [ "$left" = "$want" ] || fail "make $how '$tree' clean left $left"
    done
done

# A Makefile name that does not lead to the tree is refused, and named.
rm -rf "$work"
mkdir -p "$work"
built "$work"
cp "$makefile" "$work/Makefile"
: >"$work/CMakeLists.txt"
if (cd "$work" && MAKEFILES=Makefile make -s clean >/dev/null 2>"$work/said"); then
    fail "a Makefile read twice was not refused"
fi
grep -q "nothing was done" "$work/said" || fail "the refusal does not say so: $(cat "$work/said")"
test -d "$work/build" || fail "the refused clean removed build/"
echo "clean test: only the tree's own folders were removed, from any path"
