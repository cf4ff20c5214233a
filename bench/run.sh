#!/bin/sh
# Whole-process figures for a release build of encircle, each beside the
# floor it is measured against in the same run. A benchmark, not a test: it
# prints the table and a verdict per row, and fails only if it cannot measure.
set -eu
cd "$(dirname "$0")/.."

need() {  # command, Debian package
    command -v "$1" >/dev/null 2>&1 && return
    if [ "$(id -u)" -eq 0 ]; then
        apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y "$2" >/dev/null
    else
        echo "bench: $1 is missing (apt-get install $2)" >&2
        exit 1
    fi
}
need valgrind valgrind
need /usr/bin/time time

cmake --preset default >/dev/null
cmake --build build -j "$(nproc)" --target encircle >/dev/null
work=build/bench
mkdir -p "$work"
cc -O2 -o "$work/minimal" bench/minimal.c -lm
program=build/encircle

awk 'BEGIN { for (i = 0; i < 50; i++) printf "%d\n%d\n", (i * 7919) % 32001, (i * 104729) % 32001; print "" }' \
    >"$work/fifty"
printf '100\n200\n300\n400\n\n' >"$work/two"
# One north entry of 256 MiB: nines, then 12345, which leave 43417 modulo 65536.
if [ ! -s "$work/big" ]; then
    { head -c 268435451 /dev/zero | tr '\0' '9'; printf '12345\n7\n\n'; } >"$work/big"
fi

"$program" <"$work/fifty" >"$work/fifty.out"
"$work/minimal" <"$work/fifty" >"$work/fifty.floor"
cmp -s "$work/fifty.out" "$work/fifty.floor" || { echo "bench: the floor program disagrees" >&2; exit 1; }
big_result=$("$program" <"$work/big" | tail -n 1)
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

best_seconds() {  # runs command... < input: the fastest of several runs
    runs=$1 input=$2
    shift 2
    best=
    i=0
    while [ "$i" -lt "$runs" ]; do
        start=$(date +%s%N)
        "$@" <"$input" >/dev/null
        took=$(($(date +%s%N) - start))
        if [ -z "$best" ] || [ "$took" -lt "$best" ]; then best=$took; fi
        i=$((i + 1))
    done
    awk -v ns="$best" 'BEGIN { printf "%.3f", ns / 1e9 }'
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

row() {  # measure, value, floor, floor's name, goal
    awk -v m="$1" -v v="$2" -v f="$3" -v n="$4" -v g="$5" 'BEGIN {
        r = v / f
        printf "%-34s %14s %14s %-18s %6.2f  %s %s\n", m, v, f, n, r, (g == "" ? "" : "<= " g), (g == "" ? "" : (r <= g ? "met" : "MISSED"))
    }'
}

printf '%-34s %14s %14s %-18s %6s  %s\n' measure encircle floor "floor is" ratio goal
row "instructions, 50 stations" "$(instructions "$program" "$work/fifty")" \
    "$(instructions "$work/minimal" "$work/fifty")" "minimal C" 1.05
row "wall time per run, 50 stations, us" "$(microseconds_per_run 500 "$program" "$work/fifty")" \
    "$(microseconds_per_run 500 "$work/minimal" "$work/fifty")" "minimal C" ""
row "peak memory, 256 MiB entry, KiB" "$(median_peak_kib "$program" "$work/big")" \
    "$(median_peak_kib "$program" "$work/two")" "2-station run" 1.10
row "time, 256 MiB entry, s" "$(best_seconds 5 "$work/big" "$program")" \
    "$(best_seconds 5 "$work/big" wc -l)" "wc -l, same bytes" 4
echo "value of the 256 MiB entry: $big_result"
