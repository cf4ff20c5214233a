#!/bin/sh
# One style for the whole tree: the layout of .clang-format, for the C++ and
# the JavaScript, and the checks of .clang-tidy, both with warnings as
# errors. clang-tidy reads every file of the program and its tests as each
# build compiles it: the POSIX build's, the Windows build's with clang
# aimed at mingw-w64 and its headers, and the DOS build's: its 16-bit
# sources as clang compiles them (build-dos), and its tests on this machine
# (build-dos-tests); and the web build's, for wasm32.
set -eu
cd "$(dirname "$0")/.."
sh scripts/git-tree.sh lint "make lint formats the files git tracks" || exit 1
for tool in clang-format clang-tidy run-clang-tidy x86_64-w64-mingw32-g++-posix; do
    command -v "$tool" >/dev/null 2>&1 || {
        echo "lint: $tool is missing (apt-get install clang-format clang-tidy g++-mingw-w64-x86-64)" >&2
        exit 1
    }
done

# The page's script and the tests' JavaScript take the same formatter, in
# the layout .clang-format gives JavaScript; the page's markup and style,
# which it does not format, keep to the same 120 columns.
# shellcheck disable=SC2046
clang-format --dry-run --Werror $(git ls-files '*.cpp' '*.h' '*.c' '*.js' '*.mjs')
# shellcheck disable=SC2046
wide=$(awk 'length($0) > 120 { print FILENAME ":" FNR ": " length($0) " columns" }' $(git ls-files 'web/*'))
[ -z "$wide" ] || { echo "$wide" >&2; echo "lint: lines wider than 120 columns" >&2; exit 1; }

[ -f build/compile_commands.json ] || cmake --preset default >/dev/null
[ -f build-windows/compile_commands.json ] || cmake --preset windows >/dev/null
[ -f build-dos/compile_commands.json ] || cmake --preset dos >/dev/null
[ -f build-dos-tests/compile_commands.json ] || cmake --preset dos-tests >/dev/null
[ -f build-web/compile_commands.json ] || cmake --preset web >/dev/null

# The C++ headers of the mingw-w64 compiler, which clang does not find itself.
cxx=$(x86_64-w64-mingw32-g++-posix -print-file-name=include)/c++
windows="-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-isystem$cxx -extra-arg=-isystem$cxx/x86_64-w64-mingw32
    -extra-arg=-isystem$cxx/backward -extra-arg=-isystem/usr/x86_64-w64-mingw32/include"

# Only the findings are shown, not the count of warnings suppressed in
# system headers.
status=0
for build in build build-windows build-dos build-dos-tests build-web; do
    extra=
    [ "$build" != build-windows ] || extra=$windows
    # For the 16-bit target, clang-tidy 14's analyzer does not see va_start
    # (it does for the same file given its flags after --): it would call
    # every va_arg of snprintf one on an uninitialised list.
    # For wasm32, clang-tidy 14 takes the extern declaration of a constant
    # in a header for one that may be initialized at run time.
    case $build in
    build-dos) extra=-checks=-clang-analyzer-valist.Uninitialized ;;
    build-web) extra=-checks=-clang-analyzer-valist.Uninitialized,-bugprone-dynamic-static-initializers ;;
    esac
    # shellcheck disable=SC2086
    run-clang-tidy -quiet -p "$build" -j "$(nproc)" $extra "$PWD/(src|tests)/.*\.cpp$" >"$build/clang-tidy.log" 2>&1 || status=1
    grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings|^Use -header-filter|^clang-tidy|^Running clang-tidy' \
        "$build/clang-tidy.log" | grep -v '^$' || true
done
[ "$status" -eq 0 ] || exit "$status"
echo "lint: clean"
