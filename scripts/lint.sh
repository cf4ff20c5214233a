#!/bin/sh
# One style for the whole tree: the layout of .clang-format and the checks of
# .clang-tidy, both with warnings as errors.
set -eu
cd "$(dirname "$0")/.."

# shellcheck disable=SC2046
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h' '*.c')

# The program and its tests, as this build compiles them: the files of the
# Windows build are held to the same warnings, as errors, by its own compiler.
# Only the findings are shown, not the count of warnings suppressed in system
# headers.
status=0
sed -n 's#^ *"file": "'"$PWD"'/\(\(src\|tests\)/[^"]*\.cpp\)",*$#\1#p' build/compile_commands.json | sort -u |
    xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet >build/clang-tidy.log 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' build/clang-tidy.log || true
[ "$status" -eq 0 ] || exit "$status"
echo "lint: clean"
