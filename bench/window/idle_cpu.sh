#!/usr/bin/env bash
# The share of one core a still main menu uses: starts the game in a window (under Xvfb when there is
# no display), lets the splash hand over to the main menu, then reads the process's CPU time over a
# quiet stretch. Usage: bench/window/idle_cpu.sh [crater binary] [seconds to measure, default 30]
set -euo pipefail
cd "$(dirname "$0")/../.."
binary=${1:-build/release/app/crater}
[ -x "$binary" ] || binary=build/ci/app/crater
seconds=${2:-30}
settle=16 # the splash shows for 12 s; the menu's pop-ins end soon after
data=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$data"' EXIT

run=("$binary" --data-dir "$data" --seconds $((settle + seconds + 5)))
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"); fi
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "${run[@]}" >/dev/null 2>&1 &
sleep "$settle"
pid=$(pgrep -n -f "^$binary --data-dir $data") || { echo "the game did not start"; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "still main menu: %.2f%% of a core over %d s\n", 100 * t / hz / s, s }'
