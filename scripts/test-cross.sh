#!/bin/sh
# Builds the program and its tests for other Linux architectures with
# Debian's cross compilers and runs the whole suite under emulation, the
# check that each target's program writes the native one's bytes included.
# Usage: test-cross.sh [TARGET...]   (the names of cmake/linux-targets.txt;
#        none: every one)
set -eu
cd "$(dirname "$0")/.."
[ $# -gt 0 ] || set -- $(sh scripts/targets.sh name)

# The workflow presets name no job count: the machine's.
CMAKE_BUILD_PARALLEL_LEVEL=${JOBS:-$(nproc)}
CTEST_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL
export CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL
for target in "$@"; do
    sh scripts/targets.sh name "$target" >/dev/null ||
        { echo "test-cross: no such target: $target ($(echo $(sh scripts/targets.sh name)))" >&2; exit 2; }
    sh scripts/packages.sh --check "cross-$target" || exit 1
    echo "== $target"
    log=build-linux-$target/workflow.log
    mkdir -p "build-linux-$target"
    ENCIRCLE_TARGET=$target cmake --workflow --preset linux-cross >"$log" 2>&1 ||
        { tail -n 60 "$log"; echo "test-cross: $target failed; see $log" >&2; exit 1; }
    grep -E 'tests passed' "$log"
done
