#!/bin/sh
# A failing run of the quiet test runner lists the failed tests alone, with
# what they wrote, however the passing ones are named.
# Usage: test_quietly_test.sh SCRIPTS-FOLDER WORK-FOLDER
set -eu
scripts=$1 work=$2
fail() { echo "quiet runner test: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"
cat >"$work/CMakeLists.txt" <<'END'
cmake_minimum_required(VERSION 3.21)
project(quiet NONE)
enable_testing()
foreach(name FailedWrite.Passes Timeout.Passes Exception.Passes NotRun.Passes)
    add_test(NAME ${name} COMMAND sh -c "echo all is well in ${name}")
endforeach()
add_test(NAME Plain.Breaks COMMAND sh -c "echo what broke; exit 1")
END
cat >"$work/CMakePresets.json" <<'END'
{"version": 3,
 "configurePresets": [{"name": "p", "binaryDir": "${sourceDir}/build", "generator": "Unix Makefiles"}],
 "buildPresets": [{"name": "p", "configurePreset": "p"}],
 "testPresets": [{"name": "p", "configurePreset": "p", "output": {"outputOnFailure": true}}]}
END
if (cd "$work" && sh "$scripts/test-quietly.sh" p build >"$work/out" 2>"$work/said"); then
    fail "a failing test was reported as passing"
fi
grep -q 'Plain.Breaks' "$work/said" && grep -q 'what broke' "$work/said" ||
    fail "the failed test or its output is missing: $(cat "$work/said")"
if grep -q 'Passes\|all is well' "$work/said"; then
    fail "a passing test is listed among the failures: $(cat "$work/said")"
fi
grep -q '80% tests passed, 1 tests failed out of 5' "$work/said" || fail "no count: $(cat "$work/said")"
echo "quiet runner test: only the failed test was listed"
