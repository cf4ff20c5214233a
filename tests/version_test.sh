#!/bin/sh
# The version is written in three files, each read by its own tool: CMake's
# project() (the programs, the zips), debian/changelog (the Debian package)
# and the manual page's title line. They must say the same.
# Usage: version_test.sh PROJECT-VERSION CHANGELOG MAN-PAGE
set -eu
version=$1 changelog=$2 page=$3
debian=$(sed -n '1s/^encircle (\([^)]*\)).*/\1/p' "$changelog")
manual=$(sed -n 's/^\.TH ENCIRCLE 1 [^ ]* "encircle \([^"]*\)".*/\1/p' "$page")
[ "$debian" = "$version" ] && [ "$manual" = "$version" ] || {
    echo "version: CMakeLists.txt says '$version', $changelog '$debian', $page '$manual'" >&2
    exit 1
}
echo "version: $version in all three"
