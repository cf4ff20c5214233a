#!/bin/sh
# Builds the release of the last commit twice (scripts/release.sh), in two
# folders of different names and depth, a few seconds apart and with a
# different umask, time zone and git settings (the archive's modes and line
# ends), and fails unless both give the same
# SHA256SUMS: every download byte for byte the same. The programs inside
# the packages and zips are compared too, to name the one that differs.
set -eu
cd "$(dirname "$0")/.."
sh scripts/git-tree.sh reproducible "make reproducible clones the last commit" || exit 1

work=$PWD/build-reproducible
rm -rf "$work"
mkdir -p "$work"
commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "reproducible: uncommitted changes are not in what is built; building $commit" >&2

build_in() {  # folder, umask, time zone, git settings of the clone
    git clone -q --no-hardlinks . "$1"
    (cd "$1" && git checkout -q "$commit" && for setting in $4; do git config "${setting%%=*}" "${setting#*=}"; done &&
        umask "$2" && export TZ="$3" &&
        sh scripts/release.sh >"$1.log" 2>&1) || {
        tail -n 30 "$1.log" >&2
        echo "reproducible: the release in $1 failed; see $1.log" >&2
        exit 1
    }
}

build_in "$work/first" 022 UTC ""
sleep 2
build_in "$work/second/a/longer/path" 002 Pacific/Auckland "tar.umask=user core.autocrlf=true"

files="build-release/SHA256SUMS build-package/unpacked-*/usr/bin/encircle"
files="$files build-windows-zip/zip-staged/*/encircle.exe build-dos/ENCIRCLE.EXE"
same=0
for a in $(cd "$work/first" && ls $files); do
    name=$a b=$work/second/a/longer/path/$a a=$work/first/$a
    if cmp -s "$a" "$b"; then
        echo "reproducible: $name: the same bytes, sha256 $(sha256sum "$a" | cut -d ' ' -f 1)"
    else
        echo "reproducible: $name: DIFFERS" >&2
        cmp -l "$a" "$b" | head -n 5 >&2 || true
        same=1
    fi
done
if [ "$same" -eq 0 ]; then
    cat "$work/first/build-release/SHA256SUMS"
    rm -rf "$work"
fi
exit $same
