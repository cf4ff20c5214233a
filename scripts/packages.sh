#!/bin/sh
# The Debian packages each kind of build needs, in one place: the Makefile
# asks it before a build, and CI installs from it.
# Usage: packages.sh KIND...             the packages, one a line
#        packages.sh --check KIND...     fails, naming the install command,
#                                        when any is missing
#        packages.sh --install KIND...   installs what is missing: as root
#                                        through apt-get, else through sudo
# KIND: program, manual, test, sanitize, lint, coverage, fuzz, bench, windows,
#       test-windows, zip-windows, dos, test-dos, zip-dos, web, test-web,
#       cross-TARGET,
#       test-cross, package, package-ARCH, dist, rpm, release, reproducible,
#       all
set -eu
here=$(dirname "$0")

kind() {
    case $1 in
    program) echo cmake g++ make ;;
    manual) kind program; echo groff-base ;;
    test | sanitize) kind program; echo libgtest-dev groff-base ;;
    lint) kind test; kind windows; kind dos; echo clang-format clang-tidy ;;
    coverage) kind test; kind test-windows; echo gcovr ;;
    fuzz) kind program; echo clang libclang-rt-14-dev ;;
    bench) kind program; echo valgrind time ;;
    windows | zip-windows) echo cmake make g++-mingw-w64-x86-64 zip ;;
    test-windows) kind windows; echo googletest wine64 tmux binutils-mingw-w64-x86-64 locales xvfb xauth ;;
    dos | zip-dos) echo cmake make clang lld binutils zip ;;
    web) echo cmake make clang lld ;;
    test-web)
        kind web
        kind test
        echo nodejs chromium firefox-esr webkit2gtk-driver xvfb xauth
        # Debian's npm is a package of its own; a Node.js from elsewhere has
        # its npm with it, and Debian's would conflict with it.
        command -v npm >/dev/null 2>&1 || echo npm
        ;;
    test-dos) kind dos; kind test; echo dosbox dosfstools mtools unzip binutils ;;
    cross-*)
        target=${1#cross-}
        triplet=$(sh "$here/targets.sh" triplet "$target") || { echo "packages: no such target: $target" >&2; exit 2; }
        kind program
        echo googletest "g++-$triplet"
        [ "$(sh "$here/targets.sh" emulator "$target")" = - ] || echo qemu-user
        ;;
    test-cross) for target in $(sh "$here/targets.sh" name); do kind "cross-$target"; done ;;
    # What debian/control says the package's build needs, and the tools
    # that build and check it.
    package)
        kind program
        sed -n '/^Build-Depends:/,/^[A-Z][A-Za-z-]*:/p' "$here/../debian/control" | sed '$d; s/^Build-Depends://' |
            tr ',' '\n' | sed 's/[(<[|].*//; s/^ *//; s/ *$//; s/^debhelper-compat$/debhelper/' | grep -v '^$' | tr '\n' ' '
        echo dpkg-dev lintian devscripts
        ;;
    package-*)
        arch=${1#package-}
        target=$(sh "$here/targets.sh" name "$arch") || { echo "packages: no way to build for $arch here" >&2; exit 2; }
        kind package
        kind "cross-$target"
        ;;
    dist) kind test; echo git gzip ;;
    # What encircle.spec's BuildRequires are on Debian, and the rpm tools.
    rpm) kind dist; echo rpm rpmlint debugedit elfutils ;;
    release)
        kind dist
        kind rpm
        kind package
        native=$(dpkg --print-architecture 2>/dev/null || echo none)
        for arch in $(sh "$here/targets.sh" debian); do
            [ "$arch" = "$native" ] || kind "package-$arch"
        done
        kind zip-windows
        kind dos
        kind web
        ;;
    reproducible) kind release ;;
    all)
        for each in test lint coverage fuzz test-windows test-dos test-web test-cross package rpm reproducible; do
            kind "$each"
        done
        ;;
    *) echo "packages: no such kind of build: $1" >&2; exit 2 ;;
    esac
}

mode=list
case ${1:-} in
--check) mode=check; shift ;;
--install) mode=install; shift ;;
esac
[ $# -gt 0 ] || { echo "usage: packages.sh [--check|--install] KIND..." >&2; exit 2; }
for each in "$@"; do
    kind "$each" >/dev/null  # an unknown kind ends the script here
done
wanted=$(for each in "$@"; do kind "$each"; done | tr ' ' '\n' | LC_ALL=C sort -u)
if [ "$mode" = list ]; then
    echo "$wanted"
    exit 0
fi

# Without Debian's package tools there is nothing to ask: the build itself
# then says what it lacks.
command -v dpkg-query >/dev/null 2>&1 || exit 0
missing=
for package in $wanted; do
    case $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) in
    *" installed") ;;
    *) missing="$missing $package" ;;
    esac
done
[ -n "$missing" ] || exit 0
command="apt-get install -y$missing"

# Whether sudo can install, found out without a prompt: it asks for no
# password, or there is a terminal to type one and the user is in a group
# that sudoers names by custom. sudo itself tells whether a user may use
# it only once a password has been typed.
sudo_can_install() {
    command -v sudo >/dev/null 2>&1 || return 1
    sudo -n true 2>/dev/null && return 0
    [ -t 0 ] || return 1
    for group in $(id -nG); do
        case $group in sudo | admin | wheel) return 0 ;; esac
    done
    return 1
}

if [ "$mode" = install ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "packages: installing$missing"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive $command && exit 0
    elif sudo_can_install; then
        echo "packages: installing$missing (through sudo)"
        sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive $command && exit 0
    fi
fi
echo "packages: missing:$missing; install them as root with: apt-get update && $command" >&2
exit 1
