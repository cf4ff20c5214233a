#!/bin/sh
# Builds the Debian package the Debian way, with debhelper over debian/, for
# this machine's architecture or cross-built for another, and checks it: the
# program unpacked from it is run on a session (under its emulator for
# another architecture), its protections are read back, and lintian must
# report no error. What dpkg-buildpackage writes beside the tree is moved
# into build-package/. File times come from debian/changelog.
# Usage: package.sh [DEBIAN-ARCHITECTURE]   (amd64, arm64, armhf, s390x, i386)
set -eu
cd "$(dirname "$0")/.."

for tool in dpkg-buildpackage dh cmake; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "package: $tool is missing (apt-get install dpkg-dev debhelper cmake)" >&2
        exit 1
    }
done
native=$(dpkg --print-architecture)
arch=${1:-$native}
version=$(dpkg-parsechangelog -S Version)
[ "$version" = "$(sed -n 's/^project(encircle VERSION \([0-9.]*\)$/\1/p' CMakeLists.txt)" ] ||
    { echo "package: debian/changelog says $version, CMakeLists.txt another version" >&2; exit 1; }

# How a program of that architecture is run here: under qemu-user, through
# the cross toolchain's own loader and libraries, as the cross builds' tests
# run it (cmake/linux-cross.cmake says why).
triplet=$(dpkg-architecture -a"$arch" -qDEB_HOST_GNU_TYPE 2>/dev/null)
loader() {
    echo "/usr/$triplet/lib/$1 --library-path /usr/$triplet/lib"
}
case $arch in
"$native") run= ;;
arm64) run="qemu-aarch64 $(loader ld-linux-aarch64.so.1)" ;;
armhf) run="qemu-arm $(loader ld-linux-armhf.so.3)" ;;
s390x) run="qemu-s390x $(loader ld64.so.1)" ;;
i386) run=$(loader ld-linux.so.2) ;;
*) echo "package: no way to run an $arch program here" >&2; exit 1 ;;
esac

out=build-package
mkdir -p "$out"
log=$out/dpkg-buildpackage-$arch.log
# Another architecture is built with its cross compiler; its tests are run
# by make test-cross, under emulation.
if [ "$arch" = "$native" ]; then
    set -- -b -us -uc
else
    export CC=$triplet-gcc CXX=$triplet-g++
    export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
    set -- -b -us -uc -a"$arch" -Pnocheck
fi
dpkg-buildpackage "$@" >"$log" 2>&1 || {
    tail -n 40 "$log"
    echo "package: dpkg-buildpackage failed; see $log" >&2
    exit 1
}
for file in "encircle_${version}_$arch.deb" "encircle-dbgsym_${version}_$arch.deb" \
    "encircle_${version}_$arch.buildinfo" "encircle_${version}_$arch.changes"; do
    mv "../$file" "$out/"
done
dpkg-architecture -a"$arch" -c debian/rules clean >/dev/null 2>&1
deb=$out/encircle_${version}_$arch.deb

# The package as a user would get it: unpacked (not installed), the program
# run on the typical session, its texts in place.
check=$out/unpacked-$arch
rm -rf "$check"
dpkg-deb -x "$deb" "$check"
expected='North coordinate (ENT to quit)
East coordinate
North coordinate (ENT to quit)
East coordinate
North coordinate (ENT to quit)
North center = 200; E center = 300; radius = 19.569658 nautical miles.'
actual=$(printf '100\n200\n300\n400\n\n' | $run "$check/usr/bin/encircle") ||
    { echo "package: the unpacked program failed" >&2; exit 1; }
[ "$actual" = "$expected" ] || { echo "package: the unpacked program wrote:" >&2; echo "$actual" >&2; exit 1; }
gzip -t "$check/usr/share/man/man1/encircle.1.gz"
grep -q '^License: Expat' "$check/usr/share/doc/encircle/copyright"
sh scripts/check-hardening.sh "$check/usr/bin/encircle" >/dev/null
echo "package: $deb ($(dpkg-deb -f "$deb" Depends)), unpacked and run"

if [ "${ENCIRCLE_LINTIAN:-yes}" = no ]; then
    exit 0
elif command -v lintian >/dev/null 2>&1; then
    # Errors fail the build; warnings are shown. Its scratch files stay here.
    mkdir -p "$out/lintian-tmp"
    TMPDIR=$PWD/$out/lintian-tmp lintian --fail-on error --info --pedantic "$deb"
    rm -rf "$out/lintian-tmp"
    echo "package: lintian reports no error"
else
    echo "package: lintian is missing (apt-get install lintian): the package is not checked" >&2
fi
