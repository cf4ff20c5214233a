#!/bin/sh
# The version is CMake's project() version, which every generated copy
# takes (the manual page, the Windows resource, the DOS package, the web
# page). Only debian/changelog and packaging/rpm/encircle.spec, which
# Debian's and rpm's tools read as they stand, hold a copy of their own;
# they must say the same.
# Usage: version_test.sh PROJECT-VERSION CHANGELOG RPM-FILE
set -eu
version=$1 changelog=$2 rpm_file=$3
debian=$(sed -n '1s/^encircle (\([^)]*\)).*/\1/p' "$changelog")
[ "$debian" = "$version" ] || {
    echo "version: CMakeLists.txt says '$version', $changelog '$debian'" >&2
    exit 1
}
rpm=$(sed -n 's/^Version: *//p' "$rpm_file")
[ "$rpm" = "$version" ] || {
    echo "version: CMakeLists.txt says '$version', $rpm_file '$rpm'" >&2
    exit 1
}
echo "version: $version in CMakeLists.txt, $changelog and $rpm_file"
