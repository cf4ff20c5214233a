#!/bin/sh
# Configures, builds and tests one preset, and says little when all is well:
# the count of tests, and where the whole log is. A step that fails shows
# its own output: the compiler's errors, or each failed test with what it
# wrote, and the list of the failed.
# Usage: test-quietly.sh PRESET BUILD-FOLDER
set -u
preset=$1 build=$2
mkdir -p "$build"
log=$build/make-test.log
: >"$log"

step() {
    "$@" >>"$log" 2>&1 && return 0
    echo "test: '$*' failed; its output, the last 60 lines of $log:" >&2
    tail -n 60 "$log" >&2
    exit 1
}
step cmake --preset "$preset"
step cmake --build --preset "$preset"

tests=$build/make-test-results.log
failed=$build/Testing/Temporary/LastTestsFailed.log
rm -f "$failed"
ctest --preset "$preset" >"$tests" 2>&1
status=$?
cat "$tests" >>"$log"
summary=$(grep -E '^[0-9]+% tests passed' "$tests")
if [ "$status" -eq 0 ]; then
    echo "test: ${summary:-no tests ran} (the whole log: $log)"
    exit 0
fi
# The failed tests are CTest's own list of them, NUMBER:NAME a line; each
# is shown with its result line and what it wrote, up to the next test's
# line, found by its number alone: a test's name may hold any word.
if [ -f "$failed" ]; then
    cut -d: -f1 "$failed" | awk '
        NR == FNR { wanted[$1] = 1; next }
        /^ *[0-9]+\/[0-9]+ +Test +#[0-9]+:/ {
            number = $0; sub(/^[^#]*#/, "", number); sub(/:.*/, "", number)
            showing = number in wanted
        }
        /^ *Start +[0-9]+:/ || /^[0-9]+% tests passed/ { showing = 0 }
        showing { print }
    ' - "$tests" >&2
    echo "test: these failed (from $failed):" >&2
    sed 's/^[0-9]*:/    /' "$failed" >&2
fi
echo "test: ${summary:-the tests did not run} (the whole log: $log)" >&2
exit 1
