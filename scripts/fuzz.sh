#!/bin/sh
# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS seconds,
# starting from the committed seeds. New inputs it finds stay in build-fuzz/.
set -eu
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}

cmake --workflow --preset fuzz >/dev/null

for target in dialogue coordinate; do
    work=build-fuzz/corpus-$target
    mkdir -p "$work"
    echo "== $target: $seconds s"
    # Inputs past one 32 KiB input block, so lines cross block boundaries.
    build-fuzz/fuzz/${target}_fuzz -max_total_time="$seconds" -max_len=40000 \
        -print_final_stats=1 -artifact_prefix=build-fuzz/"$target"- \
        "$work" fuzz/corpus/"$target" 2>build-fuzz/"$target".log ||
        { tail -n 40 build-fuzz/"$target".log; exit 1; }
    grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' build-fuzz/"$target".log
done
