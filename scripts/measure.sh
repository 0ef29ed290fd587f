#!/usr/bin/env bash
# Measures the game the way a player meets it, on a virtual display (Xvfb):
#  - start-up to the first frame drawn, five runs;
#  - the processor time the game takes over ten idle seconds on the start screen;
#  - its peak memory after a game has been opened and played;
# and runs the two benchmarks (the computer's search, and the frame in which it replies).
# Figures only: nothing here passes or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)" --target tickrow opponent_bench frame_bench

if [ -z "${INSIDE_VIRTUAL_DISPLAY:-}" ]; then
  INSIDE_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 450x800x24" "$0" "$@"
fi
export SDL_AUDIODRIVER=dummy
program=build/app/tickrow
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "== start-up to the first frame"
for _ in 1 2 3 4 5; do "$program" --data-dir "$data" --measure-startup; done

echo "== processor time over ten idle seconds on the start screen"
"$program" --data-dir "$data" &
game=$!
sleep 7  # the intro, then the start screen
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" \
  'BEGIN { printf "%.2f%% of one core (%d ticks of 1/%d s in 10 s)\n", 100 * t / hz / 10, t, hz }'

echo "== peak memory after opening and playing a game"
point() { xdotool mousemove "$(awk -v x="$1" 'BEGIN { printf "%d", (x + 360) * 0.625 }')" \
  "$(awk -v y="$2" 'BEGIN { printf "%d", (640 - y) * 0.625 }')" click 1; sleep 0.5; }
point 0 -40      # play
point 0 -40      # the centre cell
point 198 158    # a corner
sleep 1
grep -E 'VmHWM|VmRSS' "/proc/$game/status"
kill $game
wait $game 2>/dev/null || true

echo "== the computer's search"
build/bench/opponent_bench --benchmark_filter=none 2>/dev/null | head -1
build/bench/opponent_bench 2>/dev/null | grep -E '^(position|worst)'
echo "== the frame in which the computer replies (engine only: /0; with drawing: /1)"
build/bench/frame_bench 2>/dev/null | grep -E 'first reply|Frame/'
