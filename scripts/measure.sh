#!/usr/bin/env bash
# Measures the game the way a player meets it, on a virtual display (Xvfb) of 1920x1080, on
# each renderer (software and accelerated), each figure the median of RUNS runs (default 10):
#  - start-up to the first frame drawn, the whole process timed from just before it starts;
#  - a turn against the computer in a fresh game (the press on the centre cell, the computer's
#    reply and every frame drawn for them): the processor time it costs, then the peak memory
#    (RSS) and the proportional set size (PSS) of the game at that point, and how much of it is
#    the emulated graphics card's shader compiler (libLLVM, resident), which stays loaded once
#    the GL driver has loaded it;
#  - the frames of the animations (animation_bench) on one core (median and slowest frame; a
#    frame at 60 a second has 16.7 ms);
# then the processor time taken over ten idle seconds on the start screen once it is at rest,
# and of a won game's line as it beats and over ten idle seconds once it rests (the default
# renderer), the computer's search and the frame in which it replies.
# Figures only: nothing here passes or fails.
#   RUNS=10 scripts/measure.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C
runs=${RUNS:-10}
source scripts/lib.sh
build_desktop test build -DTICKROW_BUILD_BENCHMARKS=ON -- \
  tickrow opponent_bench frame_bench animation_bench
# The game is driven as the end-to-end tests drive it.
program=build/app/tickrow
work=$PWD/build/measure
source tests/e2e/lib.sh
virtual_display 1920x1080
renderers=(software accelerated)

# The median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
                                      else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "== start-up to the first frame (whole process, median of $runs runs)"
for renderer in "${renderers[@]}"; do
  for _ in $(seq "$runs"); do
    # The start is read by the shell that then becomes the game, so it misses nothing of it.
    # A game that does not end by itself after its first frame is stopped, and the script
    # with it.
    timeout 30 bash -c 'printf "%s " "$EPOCHREALTIME"; exec "$@"' _ \
      "$program" --data-dir "$work/startup" --measure-startup --renderer "$renderer" ||
      { echo "a start-up run ($renderer) failed or took over 30 s" >&2; exit 1; }
  done >"$work/startup-$renderer.txt"
  ms=$(awk '{ printf "%.1f\n", ($9 - $1) * 1000 }' "$work/startup-$renderer.txt" | median)
  inside=$(awk '{ print $5 }' "$work/startup-$renderer.txt" | median)
  printf '%-12s %6.1f ms (of which %.1f ms from main to the first frame)\n' \
    "$renderer" "$ms" "$inside"
done

# The game's resident memory in libLLVM's mappings, in KiB.
llvm_kb() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { llvm = /libLLVM/ } llvm && /^Rss:/ { kb += $2 }
       END { print kb + 0 }' "/proc/$game/smaps"
}
# The game's processor time so far in nanoseconds, summed over its threads.
cpu_ns() { cat /proc/"$game"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
# Whether the game's own thread has used no processor time for a tenth of a second: every
# frame of what moved is drawn.
at_rest() {
  local before
  before=$(awk '{ print $1 }' "/proc/$game/task/$game/schedstat")
  sleep 0.1
  [ "$(awk '{ print $1 }' "/proc/$game/task/$game/schedstat")" = "$before" ]
}
tile=(58 75 117)    # an empty cell's tile
coral=(240 97 109)  # where a cross's arms meet, in the middle of its cell
card=(43 58 94)     # the result card, a little lighter than the background under it

echo "== a turn against the computer, then the game's memory (median of $runs runs)"
for renderer in "${renderers[@]}"; do
  : >"$work/turn-$renderer.txt"
  for run in $(seq "$runs"); do
    data="$work/game-$run-$renderer"
    mkdir -p "$data"
    start_game --renderer "$renderer"
    within 15 "privacy notice" shows 180 -310 "${gold[@]}"
    click 0 -310        # the notice's "Got it"
    within 5 "Play button" shows 180 -40 "${gold[@]}"
    click 0 -40         # Play: a game against the computer
    within 5 "board" shows 0 -40 "${tile[@]}"
    within 5 "the game at rest" at_rest
    before=$(cpu_ns)
    click 0 -40         # the centre cell; the computer answers 0.2 s later, in another
    computer_replied() {
      local x y
      for x in -198 0 198; do
        for y in 158 -40 -238; do
          shows "$x" "$y" "${coral[@]}" && return 0
        done
      done
      return 1
    }
    within 5 "the computer's reply" computer_replied
    within 5 "the game at rest" at_rest
    after=$(cpu_ns)
    peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$game/status")
    pss=$(awk '/^Pss:/ { print $2 }' "/proc/$game/smaps_rollup")
    echo "$(((after - before) / 1000)) $peak $pss $(llvm_kb)" >>"$work/turn-$renderer.txt"
    stop_game
  done
  cpu=$(awk '{ print $1 / 1000 }' "$work/turn-$renderer.txt" | median)
  peak=$(awk '{ print $2 / 1024 }' "$work/turn-$renderer.txt" | median)
  pss=$(awk '{ print $3 / 1024 }' "$work/turn-$renderer.txt" | median)
  llvm=$(awk '{ print $4 / 1024 }' "$work/turn-$renderer.txt" | median)
  printf '%-12s turn %6.1f ms of processor time, peak %5.1f MiB, PSS %5.1f MiB' \
    "$renderer" "$cpu" "$peak" "$pss"
  printf ' (libLLVM %.1f MiB)\n' "$llvm"
done

core=$(($(nproc) - 1))
echo "== frames of the animations on one core (renderer 0: software," \
  "1: accelerated; median and slowest of $runs runs, in ms)"
taskset -c "$core" build/bench/animation_bench --benchmark_repetitions="$runs" \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true 2>"$work/animation.txt" |
  grep -E '_(median|max) ' || { echo "the animation benchmark failed:"; tail -3 "$work/animation.txt"; }

echo "== processor time over ten idle seconds on the start screen, once it is at rest"
data="$work/idle"
start_game
within 15 "privacy notice" shows 180 -310 "${gold[@]}"  # the intro is over
within 5 "the start screen at rest" at_rest            # and the notice is drawn
before=$(cpu_ns)
sleep 10
after=$(cpu_ns)
awk -v ns=$((after - before)) \
  'BEGIN { printf "%.2f%% of one core (%.1f ms in 10 s)\n", ns / 1e9 / 10 * 100, ns / 1e6 }'
stop_game

echo "== processor time of a won game's motions (the reply, the line drawn in and beating, the" \
  "result card), and over ten idle seconds once they rest"
# The process's own count, in milliseconds (to the clock tick): the sound's thread ends once
# the sound has rested, and its time stays counted there; and the game's own thread's, which
# runs the frames, in nanoseconds.
main_ns() { awk '{ print $1 }' "/proc/$game/task/$game/schedstat"; }
process_ms() { awk -v tick="$(getconf CLK_TCK)" '{ print ($14 + $15) * 1000 / tick }' "/proc/$game/stat"; }
# Hard wins down the left column; its line is drawn in and beats three times, then rests.
data="$work/idle-after-win"
start_game
within 15 "privacy notice" shows 180 -310 "${gold[@]}"
click 0 -310                 # Got it
within 5 "the start screen at rest" at_rest
click 0 -40                  # Play
within 5 "board" shows 0 -40 "${tile[@]}"
click 220 -430               # Hard
click 0 -40                  # the centre cell; the computer answers in the top-left corner
within 5 "cross in the top-left cell" shows -198 158 "${coral[@]}"
click 198 158                # top-right; the computer blocks in the bottom-left corner
within 5 "cross in the bottom-left cell" shows -198 -238 "${coral[@]}"
won=$(process_ms)
start=$EPOCHREALTIME
click 0 -238                 # bottom middle; the computer completes the left column
within 5 "result card" shows 0 -450 "${card[@]}" 8
within 10 "the won line at rest" at_rest
rested=$(process_ms)
beats=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print b - a }')
drawing=$(main_ns)
sleep 10
after=$(process_ms)
drawn=$(main_ns)
awk -v ms=$((rested - won)) -v s="$beats" -v idle=$((after - rested)) -v main=$((drawn - drawing)) 'BEGIN {
  printf "from the last click to rest: %d ms in %.1f s (%.1f%% of one core); then %.2f%% of one core (%d ms in 10 s), %.1f ms of them the game'"'"'s own thread\n",
    ms, s, ms / 10 / s, idle / 100, idle, main / 1e6 }'
stop_game

echo "== the computer's search"
build/bench/opponent_bench --benchmark_filter=none 2>/dev/null | head -1
build/bench/opponent_bench 2>/dev/null | grep -E '^(position|worst)'
echo "== the frame in which the computer replies (engine only: /0; with drawing: /1)"
build/bench/frame_bench 2>/dev/null | grep -E 'first reply|Frame/'
