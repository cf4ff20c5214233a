#!/bin/sh
# Builds with coverage instrumentation, runs the tests and reports line and
# branch coverage of src/. Fails when a test fails (and shows why), or when
# either figure falls below its floor, set just under what the tests reach
# today: the rest is what POSIX cannot reach (Ctrl-Z and the window held
# open are Windows') and failures of poll, close and EINTR.
set -eu
cd "$(dirname "$0")/.."
line_floor=${COVERAGE_LINE_FLOOR:-90}
branch_floor=${COVERAGE_BRANCH_FLOOR:-80}

# Installing is for CI to do: name what is missing and stop.
if ! command -v gcovr >/dev/null 2>&1; then
    echo "coverage: gcovr is missing (apt-get install gcovr)" >&2
    exit 1
fi

# Counts from an earlier build would clash with the new one, and the build
# itself runs the test program to list its tests: start from none, after it.
cmake --preset coverage >/dev/null
find build-coverage -name '*.gcda' -delete
cmake --build build-coverage -j "$(nproc)" >/dev/null
find build-coverage -name '*.gcda' -delete
ctest --preset coverage -j "$(nproc)" >build-coverage/ctest.log 2>&1 || {
    cat build-coverage/ctest.log
    echo "coverage: a test failed" >&2
    exit 1
}
# Branches the compiler adds for exceptions are not the program's own.
objects="build-coverage/CMakeFiles/encircle_core.dir build-coverage/CMakeFiles/encircle.dir"
gcovr $objects --root . --filter src/ --exclude-throw-branches --txt --fail-under-line "$line_floor"
gcovr $objects --root . --filter src/ --exclude-throw-branches --branches --txt --fail-under-branch "$branch_floor"
echo "coverage: at least $line_floor% of lines and $branch_floor% of branches"
