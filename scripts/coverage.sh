#!/bin/sh
# Builds with coverage instrumentation, runs the tests and reports line and
# branch coverage of src/. A report to read, with no threshold.
set -eu
cd "$(dirname "$0")/.."

# Installing is for CI to do: name what is missing and stop.
if ! command -v gcovr >/dev/null 2>&1; then
    echo "coverage: gcovr is missing (apt-get install gcovr)" >&2
    exit 1
fi

# Counts from an earlier build would clash with the new one, and the build
# itself runs the test program to list its tests: start from none, after it.
cmake --preset coverage >/dev/null
find build-coverage -name '*.gcda' -delete
cmake --build build-coverage -j "$(nproc)"
find build-coverage -name '*.gcda' -delete
ctest --preset coverage -j "$(nproc)" >/dev/null
# Branches the compiler adds for exceptions are not the program's own.
objects="build-coverage/CMakeFiles/encircle_core.dir build-coverage/CMakeFiles/encircle.dir"
gcovr $objects --root . --filter src/ --exclude-throw-branches --txt
gcovr $objects --root . --filter src/ --exclude-throw-branches --branches --txt
