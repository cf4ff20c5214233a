#!/bin/sh
# The version is CMake's project() version, which every generated copy
# takes (the manual page, the Windows resource, the DOS package, the web
# page, the rpm spec that make dist writes). Only debian/changelog, which
# Debian's tools read as it stands, holds a copy of its own; it must say
# the same.
# Usage: version_test.sh PROJECT-VERSION CHANGELOG
set -eu
version=$1 changelog=$2
debian=$(sed -n '1s/^encircle (\([^)]*\)).*/\1/p' "$changelog")
[ "$debian" = "$version" ] || {
    echo "version: CMakeLists.txt says '$version', $changelog '$debian'" >&2
    exit 1
}
echo "version: $version in CMakeLists.txt and $changelog"
