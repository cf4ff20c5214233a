#!/bin/sh
# One style for the whole tree: the layout of .clang-format and the checks of
# .clang-tidy, both with warnings as errors.
set -eu
cd "$(dirname "$0")/.."

# shellcheck disable=SC2046
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h' '*.c')

# The program and its tests, as the build compiles them. Only the findings
# are shown, not the count of warnings suppressed in system headers.
status=0
git ls-files 'src/*.cpp' 'tests/*.cpp' |
    xargs -P "$(nproc)" -n 1 clang-tidy -p build --quiet >build/clang-tidy.log 2>&1 || status=$?
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' build/clang-tidy.log || true
[ "$status" -eq 0 ] || exit "$status"
echo "lint: clean"
