#!/bin/sh
# Builds the last commit twice, in two folders of different names and depth,
# a few seconds apart and with a different umask and time zone, and fails
# unless every download comes out byte for byte the same: the Debian package
# for this machine and for each other architecture whose C library is
# installed from multiarch, the program in each, the Windows zip and the
# program in it, the DOS package and its program, and the web edition's
# page. The Windows zip is
# built where no Wine can be found, as on a machine without it.
set -eu
cd "$(dirname "$0")/.."

work=$PWD/build-reproducible
rm -rf "$work"
mkdir -p "$work"
commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    echo "reproducible: uncommitted changes are not in what is built; building $commit" >&2

# The other architectures that can be packaged here.
native=$(dpkg --print-architecture)
arches=$native
for arch in $(sh scripts/targets.sh debian); do
    if sh scripts/package.sh --check "$arch" >/dev/null 2>"$work/check-$arch.log"; then
        arches="$arches $arch"
    else
        echo "reproducible: the $arch package is not built: $(head -n 1 "$work/check-$arch.log")" >&2
    fi
done

build_in() {  # folder, umask, time zone
    git clone -q --no-hardlinks . "$1"
    (cd "$1" && git checkout -q "$commit" && umask "$2" && export TZ="$3" &&
        for arch in $arches; do
            ENCIRCLE_LINTIAN=no sh scripts/package.sh "$arch" >/dev/null || exit 1
        done &&
        cmake --preset windows-zip -DENCIRCLE_WINE=/no/wine/here >/dev/null &&
        cmake --build --preset windows-zip >/dev/null &&
        cmake --workflow --preset dos >/dev/null &&
        cmake --workflow --preset web >/dev/null)
}

build_in "$work/first" 022 UTC
sleep 2
build_in "$work/second/a/longer/path" 002 Pacific/Auckland

files=
for arch in $arches; do
    files="$files build-package/encircle_*_$arch.deb build-package/unpacked-$arch/usr/bin/encircle"
done
files="$files build-windows-zip/encircle-*-win64.zip build-windows-zip/zip-staged/*/encircle.exe"
files="$files build-dos/ENCIRCLE.ZIP build-dos/ENCIRCLE.EXE build-web/encircle.html"
same=0
for file in $files; do
    a=$(ls "$work/first/"$file) b=$(ls "$work/second/a/longer/path/"$file)
    name=${a#"$work/first/"}
    if cmp -s "$a" "$b"; then
        echo "reproducible: $name: the same bytes, sha256 $(sha256sum "$a" | cut -d ' ' -f 1)"
    else
        echo "reproducible: $name: DIFFERS" >&2
        cmp -l "$a" "$b" | head -n 5 >&2 || true
        same=1
    fi
done
[ "$same" -eq 0 ] && rm -rf "$work"
exit $same
