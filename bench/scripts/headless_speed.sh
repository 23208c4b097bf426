#!/usr/bin/env bash
# How much faster than real time a headless run plays from launch, with no outside request.
# Usage: bench/scripts/headless_speed.sh [crater binary] [game] [seconds] [runs]
# Prints each run and the median of the runs (fresh data folder each time).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
crater=${1:-$here/build/release/app/crater}
game=${2:-planets}
seconds=${3:-120}
runs=${4:-5}
ratios=()
for _ in $(seq "$runs"); do
    data=$(mktemp -d)
    start=$(date +%s.%N)
    "$crater" --game "$game" --headless --seconds "$seconds" --data-dir "$data" >"$data/log.txt" 2>&1
    end=$(date +%s.%N)
    ratio=$(awk -v s="$seconds" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", s / (b - a) }')
    echo "run: ${seconds} s of play in $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }') s, ${ratio}x real time"
    ratios+=("$ratio")
    rm -rf "$data"
done
printf '%s\n' "${ratios[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median: %sx real time (%s)\n", v[int((NR + 1) / 2)], "'"$game"'" }'
