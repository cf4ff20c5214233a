#!/bin/sh
# Line and branch coverage of src/ over both builds' tests together: the
# POSIX suite, and the Windows suite under Wine with mingw-w64's gcov, each
# build's workflow preset run from no counts, then merged into one figure.
# Fails when a test fails (and shows why), or when the merged figure falls
# below its floor. Each build's own figure is shown too.
set -eu
cd "$(dirname "$0")/.."
line_floor=${COVERAGE_LINE_FLOOR:-98}
branch_floor=${COVERAGE_BRANCH_FLOOR:-95}

run() {  # preset, folder
    mkdir -p "$2"
    find "$2" -name '*.gcda' -delete
    cmake --workflow --preset "$1" >"$2/workflow.log" 2>&1 || {
        tail -n 80 "$2/workflow.log"
        echo "coverage: the $1 build or a test of it failed; see $2/workflow.log" >&2
        exit 1
    }
}
report() {  # folder, gcov, name
    # Branches the compiler adds for exceptions are not the program's own.
    gcovr "$1/CMakeFiles/encircle_core.dir" "$1/CMakeFiles/encircle.dir" --gcov-executable "$2" --root . \
        --filter src/ --exclude-throw-branches --json -o "build-coverage/$3.json"
    echo "== $3: $(gcovr -a "build-coverage/$3.json" --txt | awk '$1 == "TOTAL" { print $4 " of lines" }')," \
        "$(gcovr -a "build-coverage/$3.json" --branches --txt | awk '$1 == "TOTAL" { print $4 " of branches" }')"
}

run coverage build-coverage
report build-coverage gcov posix
run windows-coverage build-windows-coverage
report build-windows-coverage x86_64-w64-mingw32-gcov windows

merged="-a build-coverage/posix.json -a build-coverage/windows.json"
echo "== both builds"
# shellcheck disable=SC2086
gcovr $merged --txt --fail-under-line "$line_floor"
# shellcheck disable=SC2086
gcovr $merged --branches --txt --fail-under-branch "$branch_floor"
echo "coverage: at least $line_floor% of lines and $branch_floor% of branches, both builds together"
