#!/bin/sh
# The rpm, built as a Fedora user builds it, from the source tarball alone
# (rpmbuild -tb, which finds packaging/rpm/encircle.spec in it), here with
# Debian's rpm tools, into build-rpm/. Then checked: rpmlint, with the
# tree's settings, reports no error; installed into a scratch root with a
# database of its own, rpm -V finds every file as the package wrote it, and
# the program there gives the README's session; rpm -e leaves the root as
# it was. The user's home, rpm's database there among them, is never
# written.
# Usage: rpm.sh TARBALL
set -eu
cd "$(dirname "$0")/.."
tarball=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$PWD/build-rpm
fail() { echo "rpm: $*" >&2; exit 1; }
rm -rf "$out"
mkdir -p "$out"
# The umask packagers build with, whatever the user's: the source rpm
# records its files' modes.
umask 022
# rpm's folders cannot hold a blank, which the tree's path may: the build,
# the scratch root and the tarball are in a scratch folder in /tmp.
work=$(mktemp -d /tmp/encircle-rpm.XXXXXX)
trap 'rm -rf "$work"' EXIT
cp "$tarball" "$work/"
tarball=$work/$(basename "$tarball")
mkdir -p "$work/tmp"
# rpm and rpmlint keep a database and settings in the home folder: here,
# the home is a scratch folder, and the user's own is checked untouched.
user_home=$HOME user_home_before=$(find "$user_home" -maxdepth 2 -newer "$0" 2>/dev/null | LC_ALL=C sort)
export HOME="$work/home"
mkdir -p "$HOME"
# Debian's rpm has no CMake macros, makes no debuginfo package and has no
# flags but -O2 -g: packaging/rpm/macros.distribution gives the first two,
# and Debian's own hardening flags stand for those of a distribution's rpm.
set -- --nodeps --define "_topdir $work/top" --define "_tmppath $work/tmp"
[ "$(rpm --eval '%{?cmake:yes}')" = yes ] || set -- "$@" --load="$PWD/packaging/rpm/macros.distribution"
if command -v dpkg-buildflags >/dev/null 2>&1; then
    eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
fi
# Debian's rpm database knows none of dpkg's packages, so rpm cannot check
# the build's needs: scripts/packages.sh names them (rpm) for Debian.
# The binary rpm is built alone (-tb): built with its source rpm (-ta), it
# would carry that one's checksum, and the source rpm holds the paths of the
# folder it was built in. The source rpm is built apart, for rpmlint.
for what in -tb -ts; do
    rpmbuild "$what" "$@" "$tarball" >>"$out/rpmbuild.log" 2>&1 || {
        tail -n 40 "$out/rpmbuild.log" >&2
        fail "rpmbuild $what failed; see $out/rpmbuild.log"
    }
done
mv "$work"/top/RPMS/*/*.rpm "$work"/top/SRPMS/*.src.rpm "$out/"
binary=$(ls "$out"/encircle-*.rpm | grep -v -e '\.src\.rpm$' -e '-debug')
source=$(ls "$out"/encircle-*.src.rpm)
ls "$out"/encircle-debuginfo-*.rpm >/dev/null 2>&1 || fail "no debuginfo package was made"
# The compiler ran with the distribution's flags, and the log shows it.
grep -E -- '/c\+\+ .* -O2 ' "$out/rpmbuild.log" | grep -F -- ' -g ' | grep -q -F -- -fstack-protector-strong ||
    fail "the build log shows no compiler command with the distribution's flags"
tar xzOf "$tarball" --wildcards '*/packaging/rpm/encircle.spec' >"$out/encircle.spec"

rpmlint -c packaging/rpm/rpmlint.toml "$binary" "$source" "$out/encircle.spec" >"$out/rpmlint.log" 2>&1 || {
    cat "$out/rpmlint.log" >&2
    fail "rpmlint reports errors"
}
grep -q ' 0 errors' "$out/rpmlint.log" || { cat "$out/rpmlint.log" >&2; fail "rpmlint reports errors"; }

# A scratch root with the folders a system's own packages hold.
root=$work/root
mkdir -p "$root/usr/bin" "$root/usr/lib" "$root/usr/share/man/man1" "$root/usr/share/doc" "$root/usr/share/licenses"
before=$(cd "$root" && find . | LC_ALL=C sort)
# Debian's rpm warns at each install and removal that Debian's own packages
# are dpkg's: said only when the step fails.
in_root() { rpm --root "$root" --dbpath /rpmdb "$@" 2>"$out/rpm.err" || { cat "$out/rpm.err" >&2; return 1; }; }
in_root --initdb
in_root -i --nodeps "$binary" || fail "the package does not install into $root"
in_root -V --nodeps encircle >"$out/verify.log" 2>&1 || { cat "$out/verify.log" >&2; fail "rpm -V finds the installed files changed"; }
[ ! -s "$out/verify.log" ] || { cat "$out/verify.log" >&2; fail "rpm -V has findings"; }
printf '100\n200\n300\n400\n\n' | "$root/usr/bin/encircle" >"$out/session.out"
printf 'North coordinate (ENT to quit)\nEast coordinate\nNorth coordinate (ENT to quit)\nEast coordinate\nNorth coordinate (ENT to quit)\nNorth center = 200; E center = 300; radius = 19.569658 nautical miles.\n' |
    cmp -s - "$out/session.out" || fail "the installed program's session: $(cat "$out/session.out")"
gzip -dc "$root/usr/share/man/man1/encircle.1.gz" | grep -q '^\.TH ENCIRCLE 1' || fail "no manual page in the package"
hardening-check --quiet --nocfprotection "$root/usr/bin/encircle" || fail "the program lacks a protection (hardening-check)"
[ -z "$(readelf -S "$root/usr/bin/encircle" | grep -F .debug_)" ] || fail "the program is not stripped"
in_root -e encircle || fail "rpm -e failed"
after=$(cd "$root" && find . ! -path './rpmdb' ! -path './rpmdb/*' | LC_ALL=C sort)
[ "$after" = "$before" ] || fail "rpm -e left the root changed: $(printf '%s\n' "$after" | grep -vxF "$before")"
[ "$(find "$user_home" -maxdepth 2 -newer "$0" 2>/dev/null | LC_ALL=C sort)" = "$user_home_before" ] ||
    fail "the home folder $user_home was written: $(find "$user_home" -maxdepth 2 -newer "$0")"
rm -rf "$root"
rm -f "$out/rpm.err"
counts=$(grep -o '[0-9]* errors, [0-9]* warnings' "$out/rpmlint.log")
echo "rpm: $binary and $source: rpmlint finds $counts; installed in a scratch root, verified, run and removed"
