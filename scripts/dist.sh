#!/bin/sh
# The source tarball: build-dist/encircle-VERSION.tar.gz, one folder
# encircle-VERSION/ with every file of the last commit, the rpm spec made
# from its template with the version of CMakeLists.txt, and
# source-date-epoch, the commit's time, for the builds that stamp a time
# (the zips) in a tree with no git. The same bytes twice: git archive gives
# every file the commit's time, owner 0 and git's sorted order, with the
# modes and line ends of the commit whatever the user's git config says,
# and gzip -n writes no name or time.
# In a tarball's own tree, which has no git, the tarball is made again from
# that tree's files, as they stand, the same way.
# Usage: dist.sh    (prints the tarball's path)
set -eu
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(encircle VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "dist: no version in CMakeLists.txt's project()" >&2; exit 1; }
name=encircle-$version
out=build-dist
mkdir -p "$out"
spec=$(sed "s/@VERSION@/$version/g" packaging/rpm/encircle.spec.in)
if [ -e .git ] && command -v git >/dev/null 2>&1; then
    [ -z "$(git status --porcelain --untracked-files=no)" ] ||
        echo "dist: uncommitted changes are not in the tarball; it holds $(git rev-parse --short HEAD)" >&2
    epoch=$(git log -1 --format=%ct)
    git -c tar.umask=0022 -c core.autocrlf=false -c core.eol=lf archive --format=tar --prefix="$name/" \
        --add-virtual-file="$name/source-date-epoch:$epoch
" --add-virtual-file="$name/packaging/rpm/encircle.spec:$spec
" HEAD | gzip -9n >"$out/$name.tar.gz.new"
elif [ -f source-date-epoch ]; then
    epoch=$(cat source-date-epoch)
    printf '%s\n' "$spec" >packaging/rpm/encircle.spec
    find . -path ./build -prune -o -path './build-*' -prune -o -path ./out -prune -o -name node_modules -prune \
        -o ! -type d -print | sed 's|^\./||' | LC_ALL=C sort >"$out/files"
    tar -c --no-recursion --owner=0 --group=0 --numeric-owner --mode=go-w --mtime="@$epoch" \
        --transform="s|^|$name/|" -T "$out/files" | gzip -9n >"$out/$name.tar.gz.new"
    rm -f "$out/files"
else
    echo "dist: this is neither the git tree nor a tarball's: there is no commit to make the tarball from" >&2
    exit 1
fi
chmod 644 "$out/$name.tar.gz.new"
mv -f "$out/$name.tar.gz.new" "$out/$name.tar.gz"
echo "$out/$name.tar.gz"
