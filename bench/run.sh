#!/bin/sh
# Whole-process figures for a release build of encircle, each beside the
# floor it is measured against in the same run. A benchmark, not a test: it
# prints the table and a verdict per row, and fails only if it cannot measure.
set -eu
cd "$(dirname "$0")/.."

# Installing is for CI to do: name what is missing and stop.
need() {  # command, Debian package
    command -v "$1" >/dev/null 2>&1 && return
    echo "bench: $1 is missing (apt-get install $2)" >&2
    exit 1
}
need valgrind valgrind
need /usr/bin/time time
need cc gcc

cmake --workflow --preset bench >/dev/null
work=build-bench/bench
mkdir -p "$work"
cc -O2 -o "$work/minimal" bench/minimal.c -lm
program=build-bench/encircle

awk 'BEGIN { for (i = 0; i < 50; i++) printf "%d\n%d\n", (i * 7919) % 32001, (i * 104729) % 32001; print "" }' \
    >"$work/fifty"
printf '100\n200\n300\n400\n\n' >"$work/two"
# One north entry of 256 MiB: nines, then 12345, which leave 43417 modulo
# 65536. It is removed when the bench ends, however it ends.
big=$work/big
trap 'rm -f "$big"' EXIT
trap 'exit 1' HUP INT TERM
{ head -c 268435451 /dev/zero | tr '\0' '9'; printf '12345\n7\n\n'; } >"$big"

"$program" <"$work/fifty" >"$work/fifty.out"
"$work/minimal" <"$work/fifty" >"$work/fifty.floor"
cmp -s "$work/fifty.out" "$work/fifty.floor" || { echo "bench: the floor program disagrees" >&2; exit 1; }
big_result=$("$program" <"$big" | tail -n 1)
[ "$big_result" = "North center = 43417; E center = 7; radius = 0.000000 nautical miles." ] ||
    { echo "bench: wrong value for the 256 MiB entry: $big_result" >&2; exit 1; }

instructions() {  # program input
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$1" <"$2" 2>&1 >/dev/null |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}

microseconds_per_run() {  # runs program input
    start=$(date +%s%N)
    i=0
    while [ "$i" -lt "$1" ]; do
        $2 <"$3" >/dev/null
        i=$((i + 1))
    done
    echo $((($(date +%s%N) - start) / $1 / 1000))
}

nanoseconds() {  # command... < input
    input=$1
    shift
    start=$(date +%s%N)
    "$@" <"$input" >/dev/null
    echo $(($(date +%s%N) - start))
}

# The two commands in turn, A B A B ..., after one run of each to warm the
# page cache; the ratio of each pair, so that a drift in the machine's speed
# falls on both. Prints the medians of A, of B and of the ratios.
paired_seconds() {  # pairs input command-a command-b
    pairs=$1 input=$2 a=$3 b=$4
    $a <"$input" >/dev/null
    $b <"$input" >/dev/null
    i=0
    while [ "$i" -lt "$pairs" ]; do
        echo "$(nanoseconds "$input" $a) $(nanoseconds "$input" $b)"
        i=$((i + 1))
    done | awk '
        function median(v, n,    i, j, t) {
            for (i = 2; i <= n; i++)
                for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        { n++; a[n] = $1; b[n] = $2; r[n] = $1 / $2 }
        END { printf "%.3f %.3f %.3f\n", median(a, n) / 1e9, median(b, n) / 1e9, median(r, n) }'
}

# Peak memory moves by a couple of hundred KiB from run to run with the
# address layout alone; with it fixed, as setarch -R does, it repeats.
fixed_layout=
if setarch -R true 2>/dev/null; then fixed_layout="setarch -R"; fi

median_peak_kib() {  # program input: the median of 11 runs
    i=0
    while [ "$i" -lt 11 ]; do
        $fixed_layout /usr/bin/time -f %M "$1" <"$2" 2>&1 >/dev/null | tail -n 1
        i=$((i + 1))
    done | sort -n | sed -n 6p
}

row() {  # measure, value, floor, floor's name, goal[, ratio]
    awk -v m="$1" -v v="$2" -v f="$3" -v n="$4" -v g="$5" -v given="${6:-}" 'BEGIN {
        r = given == "" ? v / f : given
        printf "%-36s %12s %12s %-20s %6.2f  %s %s\n", m, v, f, n, r, (g == "" ? "" : "<= " g), (g == "" ? "" : (r <= g ? "met" : "MISSED"))
    }'
}

printf '%-36s %12s %12s %-20s %6s  %s\n' measure encircle floor "floor is" ratio goal
row "instructions, 50 stations" "$(instructions "$program" "$work/fifty")" \
    "$(instructions "$work/minimal" "$work/fifty")" "minimal C" 0.95
row "wall time per run, 50 stations, us" "$(microseconds_per_run 500 "$program" "$work/fifty")" \
    "$(microseconds_per_run 500 "$work/minimal" "$work/fifty")" "minimal C" ""
row "peak memory, 256 MiB entry, KiB" "$(median_peak_kib "$program" "$big")" \
    "$(median_peak_kib "$program" "$work/two")" "2-station run" 1.10
set -- $(paired_seconds 21 "$big" "$program" "wc -l")
row "time, 256 MiB entry, s (median)" "$1" "$2" "wc -l, same bytes" 1.25 "$3"
echo "ratio of the time: the median of 21 paired runs, each pair's own ratio"
echo "value of the 256 MiB entry: $big_result"
