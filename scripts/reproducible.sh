#!/bin/sh
# Builds the last commit twice, in two folders of different names and depth,
# a few seconds apart and with a different umask and time zone, and fails
# unless the program, the Debian package and the DOS package come out byte
# for byte the same.
set -eu
cd "$(dirname "$0")/.."

work=$PWD/build-reproducible
rm -rf "$work"
mkdir -p "$work"
commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "reproducible: uncommitted changes are not in what is built; building $commit" >&2

build_in() {  # folder, umask, time zone
    git clone -q --no-hardlinks . "$1"
    (cd "$1" && git checkout -q "$commit" && umask "$2" && export TZ="$3" &&
        ENCIRCLE_LINTIAN=no sh scripts/package.sh >/dev/null &&
        cmake --preset dos -DBUILD_TESTING=OFF >/dev/null &&
        cmake --build --preset dos --target encircle_dos_zip >/dev/null)
}

build_in "$work/first" 022 UTC
sleep 2
build_in "$work/second/a/longer/path" 002 Pacific/Auckland

same=0
arch=$(dpkg --print-architecture)
for file in build-package/unpacked-$arch/usr/bin/encircle build-package/encircle_*_$arch.deb build-dos/ENCIRCLE.EXE \
    build-dos/ENCIRCLE.ZIP; do
    a=$(ls "$work/first/"$file) b=$(ls "$work/second/a/longer/path/"$file)
    if cmp -s "$a" "$b"; then
        echo "reproducible: $(basename "$a"): the same bytes ($(sha256sum "$a" | cut -c1-16))"
    else
        echo "reproducible: $(basename "$a"): DIFFERS" >&2
        cmp -l "$a" "$b" | head -n 5 >&2 || true
        same=1
    fi
done
[ "$same" -eq 0 ] && rm -rf "$work"
exit $same
