#!/bin/sh
# Builds the program and its tests for other Linux architectures with
# Debian's cross compilers, runs the whole suite under emulation, then checks
# that each target's program writes the same bytes as the native one.
# Usage: test-cross.sh TARGET...   (s390x, aarch64, armhf, i686)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- s390x aarch64 armhf i686

# The workflow presets name no job count: the machine's.
CMAKE_BUILD_PARALLEL_LEVEL=${JOBS:-$(nproc)}
CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL
export CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL
launchers=
for target in "$@"; do
    case $target in
    s390x) triplet=s390x-linux-gnu emulator=qemu-s390x ;;
    aarch64) triplet=aarch64-linux-gnu emulator=qemu-aarch64 ;;
    armhf) triplet=arm-linux-gnueabihf emulator=qemu-arm ;;
    i686) triplet=i686-linux-gnu emulator=/usr/i686-linux-gnu/lib/ld-linux.so.2 ;;
    *) echo "test-cross: no such target: $target (s390x, aarch64, armhf, i686)" >&2; exit 2 ;;
    esac
    command -v "$triplet-g++" >/dev/null 2>&1 || { echo "test-cross: $triplet-g++ is missing (apt-get install g++-$triplet)" >&2; exit 1; }
    command -v "$emulator" >/dev/null 2>&1 || { echo "test-cross: $emulator is missing (apt-get install qemu-user)" >&2; exit 1; }
    [ -d /usr/src/googletest ] || { echo "test-cross: /usr/src/googletest is missing (apt-get install googletest)" >&2; exit 1; }
    echo "== $target"
    log=build-linux-$target/workflow.log
    mkdir -p "build-linux-$target"
    cmake --workflow --preset "linux-$target" >"$log" 2>&1 ||
        { tail -n 60 "$log"; echo "test-cross: $target failed; see $log" >&2; exit 1; }
    grep -E 'tests passed' "$log"
    launchers="$launchers build-linux-$target/encircle-emulated"
done
# shellcheck disable=SC2086
sh scripts/compare-targets.sh build/encircle $launchers
