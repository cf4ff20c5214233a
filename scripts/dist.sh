#!/bin/sh
# The source tarball: build-dist/encircle-VERSION.tar.gz, one folder
# encircle-VERSION/ with every file the last commit tracks, and
# source-date-epoch, the commit's time, for the builds that stamp a time
# (the zips) in a tree with no git. The same bytes twice: git archive gives
# every file the commit's time, owner 0 and git's sorted order, and gzip -n
# writes no name or time.
# Usage: dist.sh    (prints the tarball's path)
set -eu
cd "$(dirname "$0")/.."
sh scripts/git-tree.sh dist "make dist makes the tarball from a commit" || exit 1
version=$(sed -n 's/^project(encircle VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "dist: no version in CMakeLists.txt's project()" >&2; exit 1; }
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "dist: uncommitted changes are not in the tarball; it holds $(git rev-parse --short HEAD)" >&2
name=encircle-$version
out=build-dist
mkdir -p "$out"
epoch=$(git log -1 --format=%ct)
git archive --format=tar --prefix="$name/" --add-virtual-file="$name/source-date-epoch:$epoch
" HEAD | gzip -9n >"$out/$name.tar.gz.new"
chmod 644 "$out/$name.tar.gz.new"
mv -f "$out/$name.tar.gz.new" "$out/$name.tar.gz"
echo "$out/$name.tar.gz"
