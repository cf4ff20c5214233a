#!/bin/sh
# Installs into a prefix that already holds another program's files, checks
# that the program and its manual are in place, uninstalls, and compares the
# prefix with what it was.
# Usage: install_test.sh CMAKE BUILD-FOLDER PREFIX BINDIR MANDIR UNINSTALL-SCRIPT
set -eu
cmake=$1 build=$2 prefix=$3 bindir=$4 mandir=$5 uninstall=$6
rm -rf "$prefix"
mkdir -p "$prefix/$bindir" "$prefix/$mandir/man1"
echo other >"$prefix/$bindir/other-program"
before=$(cd "$prefix" && find . | sort)

"$cmake" --install "$build" --prefix "$prefix" --component Unspecified >/dev/null
test -x "$prefix/$bindir/encircle" || { echo "install test: no $bindir/encircle" >&2; exit 1; }
test -f "$prefix/$mandir/man1/encircle.1" || { echo "install test: no $mandir/man1/encircle.1" >&2; exit 1; }

sh "$uninstall" "$build/install_manifest_Unspecified.txt" >/dev/null
after=$(cd "$prefix" && find . | sort)
[ "$before" = "$after" ] || { printf 'install test: the prefix was\n%s\nand is now\n%s\n' "$before" "$after" >&2; exit 1; }

# Installed again, and uninstalled with no manifest, as after make clean:
# the list is made again from the build.
"$cmake" --install "$build" --prefix "$prefix" --component Unspecified >/dev/null
sh "$uninstall" "$build/no-such-manifest.txt" "$prefix" "$build" >/dev/null
after=$(cd "$prefix" && find . | sort)
[ "$before" = "$after" ] ||
    { printf 'install test: without a manifest, the prefix was\n%s\nand is now\n%s\n' "$before" "$after" >&2; exit 1; }
echo "install test: installed and uninstalled, with the manifest and without; the prefix is as it was"
