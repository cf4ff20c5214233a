#!/bin/sh
# Builds the Debian package the Debian way, with debhelper over debian/, for
# this machine's architecture or cross-built for another (one of
# cmake/linux-targets.txt), and checks it: the package's own tests
# (debian/tests) run on the program unpacked from it (under its emulator for
# another architecture), its protections are read back, and lintian must
# report no error. dpkg-buildpackage writes its results into the folder
# above the one it builds, so it builds a copy of the tree made inside
# build-package/: nothing outside the tree is written or moved, and the
# tree's own debian/ is never touched. File times come from
# debian/changelog.
# Usage: package.sh [--check] [DEBIAN-ARCHITECTURE]
#   --check: only check that this machine can build that package, and name
#   the commands for what it lacks.
set -eu
cd "$(dirname "$0")/.."
check_only=no
[ "${1:-}" != --check ] || { check_only=yes; shift; }

sh scripts/packages.sh --check package >&2 || exit 1
native=$(dpkg --print-architecture)
arch=${1:-$native}
version=$(dpkg-parsechangelog -S Version)

# Another architecture needs its cross compiler and emulator; debian/rules
# takes its C library's dependency from the cross compiler's own.
if [ "$arch" != "$native" ]; then
    target=$(sh scripts/targets.sh name "$arch") ||
        { echo "package: no way to build for $arch here ($(echo $(sh scripts/targets.sh debian)))" >&2; exit 1; }
    sh scripts/packages.sh --check "cross-$target" >&2 || exit 1
fi
[ "$check_only" = no ] || exit 0

out=build-package
mkdir -p "$out"
log=$PWD/$out/dpkg-buildpackage-$arch.log
# The copy holds the tree's files, not its builds, nor what npm installed.
copy=$out/source-$arch
rm -rf "$copy"
mkdir -p "$copy/encircle-$version"
tar -c --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./out --exclude=node_modules . |
    tar -x -C "$copy/encircle-$version"
# Another architecture's tests are run by make test-cross, under emulation.
# debhelper sets the cross compilers itself.
if [ "$arch" = "$native" ]; then
    set -- -b -us -uc
else
    export DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}"
    set -- -b -us -uc -a"$arch" -Pnocheck
fi
beside=$(ls -d ../encircle_* 2>/dev/null || true)
(cd "$copy/encircle-$version" && dpkg-buildpackage "$@") >"$log" 2>&1 || {
    tail -n 40 "$log"
    echo "package: dpkg-buildpackage failed; see $log" >&2
    exit 1
}
for file in "encircle_${version}_$arch.deb" "encircle-dbgsym_${version}_$arch.deb" \
    "encircle_${version}_$arch.buildinfo" "encircle_${version}_$arch.changes"; do
    mv "$copy/$file" "$out/"
done
rm -rf "$copy"
[ "$(ls -d ../encircle_* 2>/dev/null || true)" = "$beside" ] ||
    { echo "package: the build wrote beside the tree, into $(cd .. && pwd)" >&2; exit 1; }
deb=$out/encircle_${version}_$arch.deb

# The package's own tests, as autopkgtest runs them on an installed
# package, run here on the package unpacked (not installed): its usr/bin
# first on PATH. Another architecture's program starts through the
# emulator launcher that its cross build writes from the toolchain
# (build-linux-TARGET/emulated).
check=$out/unpacked-$arch
rm -rf "$check"
dpkg-deb -x "$deb" "$check"
path=$PWD/$check/usr/bin
if [ "$arch" != "$native" ]; then
    [ -x "build-linux-$target/emulated" ] || ENCIRCLE_TARGET=$target cmake --preset linux-cross >/dev/null
    path=$PWD/$out/emulated-$arch
    mkdir -p "$path"
    printf '#!/bin/sh\nexec '"'%s' '%s'"' "$@"\n' "$PWD/build-linux-$target/emulated" "$PWD/$check/usr/bin/encircle" >"$path/encircle"
    chmod +x "$path/encircle"
fi
for test in $(sed -n 's/^Tests: *//p' debian/tests/control); do
    PATH=$path:$PATH sh "debian/tests/$test" ||
        { echo "package: the package's test $test failed" >&2; exit 1; }
done
# The protections, as devscripts reads them (and lintian, below, with its
# hardening tags). The control-flow marks are absent from Debian's own
# start files, so the linker leaves them out: there is nothing to find.
hardening-check --quiet --nocfprotection "$check/usr/bin/encircle" ||
    { echo "package: the program lacks a protection (hardening-check)" >&2; exit 1; }
echo "package: $deb ($(dpkg-deb -f "$deb" Depends)), unpacked and tested"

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
