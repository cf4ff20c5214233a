#!/bin/sh
# Every download of a release, built from this tree into build-release/,
# with SHA256SUMS beside them in the format sha256sum -c reads: the source
# tarball of the last commit; the Debian package for this machine and for
# every other architecture of cmake/linux-targets.txt; the rpm built from
# the tarball; the Windows and FreeDOS zips; the web page. Each name
# carries the version. A release that lacks one fails, naming what is
# missing: a partial release never ends with status 0.
set -eu
cd "$(dirname "$0")/.."
out=build-release
rm -rf "$out"
mkdir -p "$out"
say() { echo "release: $*" >&2; }

tarball=$(sh scripts/dist.sh)
version=$(basename "$tarball" .tar.gz) version=${version#encircle-}
cp "$tarball" "$out/"

native=$(dpkg --print-architecture)
arches="$native $(sh scripts/targets.sh debian | grep -vx "$native" | tr '\n' ' ')"
for arch in $arches; do
    sh scripts/package.sh --check "$arch" || { say "no $arch package can be built here, and the release needs it"; exit 1; }
done
for arch in $arches; do
    sh scripts/package.sh "$arch" >/dev/null
    cp "build-package/encircle_${version}_$arch.deb" "$out/"
done

sh scripts/rpm.sh "$tarball" >/dev/null
cp build-rpm/encircle-"$version"-*.rpm "$out/"
rm -f "$out"/*.src.rpm

# The Windows zip is built where no Wine can be found, as on a machine
# without it: its bytes cannot depend on the tests.
cmake --preset windows-zip -DENCIRCLE_WINE=/no/wine/here >/dev/null
cmake --build --preset windows-zip >/dev/null
cp "build-windows-zip/encircle-$version-win64.zip" "$out/"
cmake --workflow --preset dos >/dev/null
cp build-dos/ENCIRCLE.ZIP "$out/encircle-$version-freedos.zip"
cmake --workflow --preset web >/dev/null
cp build-web/encircle.html "$out/encircle-$version.html"

(cd "$out" && LC_ALL=C ls | grep -vx SHA256SUMS | while IFS= read -r file; do sha256sum -- "$file"; done >SHA256SUMS)
(cd "$out" && sha256sum -c --quiet SHA256SUMS)
(cd "$out" && ls -l | sed 1d) >&2
echo "$out/SHA256SUMS"
