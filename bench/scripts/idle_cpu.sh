#!/usr/bin/env bash
# Share of one core the game uses on a still main menu, measured over 30 s of wall time under Xvfb
# (Mesa's software GL). Usage: bench/scripts/idle_cpu.sh [crater binary] [settle seconds] [seconds]
# The run starts from the splash with a fresh data folder; the count starts once the menu has settled.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
crater=${1:-$here/build/release/app/crater}
settle=${2:-20}
span=${3:-30}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

xvfb-run -a -s "-screen 0 1280x720x24" \
    "$crater" --data-dir "$data" --size 1280x720 --seconds $((settle + span + 5)) >"$data/log.txt" 2>&1 &
runner=$!
# xvfb-run starts the game itself: find it by its command line.
pid=""
for _ in $(seq 100); do
    pid=$(pgrep -n -f "^$crater --data-dir $data" || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "the game did not start"; cat "$data/log.txt"; exit 1; }
sleep "$settle"
start=$(cpu_ticks "$pid")
sleep "$span"
end=$(cpu_ticks "$pid")
wait "$runner" || true
echo "last scene: $(awk '$2 == "scene" { last = $3 } END { print last }' "$data/log.txt")"
awk -v t=$((end - start)) -v hz="$ticks" -v s="$span" \
    'BEGIN { printf "idle main menu: %.2f%% of a core over %d s (%d ticks)\n", 100 * t / hz / s, s, t }'
