#!/bin/sh
# Builds the Debian package: the release build, installed into a staging
# folder under /usr, put together with dpkg-deb. Every file's time is the
# last commit's (SOURCE_DATE_EPOCH), its owner root, its order sorted, so the
# same commit gives the same bytes wherever and whenever it is built. The
# unpacked package is then run, and checked by lintian where it is installed.
set -eu
cd "$(dirname "$0")/.."

for tool in cmake dpkg-deb dpkg-shlibdeps gzip strip; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "package: $tool is missing (apt-get install cmake dpkg-dev gzip binutils)" >&2
        exit 1
    }
done

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) || {
        echo "package: not a git checkout: set SOURCE_DATE_EPOCH" >&2
        exit 1
    }
fi
export SOURCE_DATE_EPOCH
# Nothing of the builder's own setting reaches the package.
export LC_ALL=C TZ=UTC
umask 022
maintainer=${ENCIRCLE_MAINTAINER:-The encircle authors <authors@encircle.example>}

build=build-package
cmake --preset package >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb=$build/encircle_${version}_${arch}.deb

root=$build/root
rm -rf "$root" "$deb"
DESTDIR=$PWD/$root cmake --install "$build" >/dev/null
# As Debian's own packaging strips: no symbols, no compiler comment.
strip --remove-section=.comment --remove-section=.note "$root/usr/bin/encircle"
gzip -9n "$root/usr/share/man/man1/encircle.1"
doc=$root/usr/share/doc/encircle
mkdir -p "$doc"
cp packaging/copyright "$doc/copyright"
sed -e "s/@VERSION@/$version/g" -e "s/@MAINTAINER@/$maintainer/" \
    -e "s/@DATE@/$(date -R -d "@$SOURCE_DATE_EPOCH")/" packaging/changelog.in | gzip -9n >"$doc/changelog.gz"

# The libraries the program needs, as dpkg-shlibdeps reads them off it.
scratch=$build/shlibdeps
rm -rf "$scratch"
mkdir -p "$scratch/debian"
printf 'Source: encircle\n\nPackage: encircle\nArchitecture: any\n' >"$scratch/debian/control"
program=$PWD/$root/usr/bin/encircle
depends=$(cd "$scratch" && dpkg-shlibdeps -O "$program" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "package: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$root/DEBIAN"
(cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
size=$(du -sk --apparent-size "$root/usr" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@MAINTAINER@/$maintainer/" \
    -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" packaging/control.in >"$root/DEBIAN/control"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root/usr/bin/encircle"
find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null

# The package as a user would get it: unpacked (not installed), the program
# run on the typical session, its texts in place.
check=$build/unpacked
rm -rf "$check"
dpkg-deb -x "$deb" "$check"
expected='North coordinate (ENT to quit)
East coordinate
North coordinate (ENT to quit)
East coordinate
North coordinate (ENT to quit)
North center = 200; E center = 300; radius = 19.569658 nautical miles.'
actual=$(printf '100\n200\n300\n400\n\n' | "$check/usr/bin/encircle") ||
    { echo "package: the unpacked program failed" >&2; exit 1; }
[ "$actual" = "$expected" ] || { echo "package: the unpacked program wrote:" >&2; echo "$actual" >&2; exit 1; }
gzip -t "$check/usr/share/man/man1/encircle.1.gz"
grep -q '^License: Expat' "$check/usr/share/doc/encircle/copyright"
sh scripts/check-hardening.sh "$check/usr/bin/encircle" >/dev/null
echo "package: $deb (Depends: $depends), unpacked and run"

if [ "${ENCIRCLE_LINTIAN:-yes}" = no ]; then
    exit 0
elif command -v lintian >/dev/null 2>&1; then
    # Errors fail the build; warnings are shown.
    lintian --fail-on error --info --pedantic "$deb"
    echo "package: lintian reports no error"
else
    echo "package: lintian is missing (apt-get install lintian): the package is not checked" >&2
fi
