#!/usr/bin/env bash
# The game's window on a virtual display of the given size, with or without a window manager:
# it opens in the shape of the canvas, at the size asked for or as large as fits on a smaller
# screen; F11 fills the screen with the canvas to its edges, F11 again brings back the window
# as it was, showing the whole canvas again; and the window cannot be made smaller
# than its minimum, 309x549.
#   WindowSizes.sh <tickrow program> <work folder> <software|accelerated> <none|openbox>
#                  <screen WIDTHxHEIGHT> <the window's opening size WIDTHxHEIGHT>
set -euo pipefail
program=$1
work=$2
renderer=$3
manager=$4
screen=$5
opening=$6
source "$(dirname "$0")/lib.sh"
virtual_display "$screen"
case_said="$renderer, window manager: $manager, screen $screen"

if [ "$manager" = openbox ]; then
  window_manager
fi
start_game --renderer "$renderer"
if [ "$manager" = openbox ]; then
  # Until the window manager has taken the window in (and put its frame around it).
  framed() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; }
  within 10 "frame around the window" framed
fi

# Whether the window's inside is where and as large as "x y width height" says.
at() { [ "$(geometry)" = "$1" ]; }
# Whether the whole canvas shows: the screen's background in every corner of the window and
# halfway along its sides, so that the canvas reaches every edge whatever the window's shape.
whole_canvas() {
  local x y w h
  read -r x y w h <<<"$(geometry)"
  local left=$((x + 3)) right=$((x + w - 4)) top=$((y + 3)) bottom=$((y + h - 4))
  local point
  for point in "$left $top" "$right $top" "$left $bottom" "$right $bottom" \
               "$left $((y + h / 2))" "$right $((y + h / 2))"; do
    # shellcheck disable=SC2086
    screen_shows $point "${navy[@]}" 12 || return 1
  done
}

read -r x y w h <<<"$(geometry)"
[ "${w}x$h" = "$opening" ] || fail "the window opened at ${w}x$h, not $opening"
read -r screen_w screen_h <<<"${screen/x/ }"
[ "$y" -ge 0 ] && [ $((y + h)) -le "$screen_h" ] || fail "the window at $(geometry) is not all on the screen"
within 5 "whole canvas in the window" whole_canvas

xdotool key --window "$window" F11
within 15 "full screen" at "0 0 $screen_w $screen_h"
within 15 "whole canvas in full screen" whole_canvas

xdotool key --window "$window" F11
within 15 "window back from full screen at $x $y $w $h" at "$x $y $w $h"
within 15 "whole canvas back in the window" whole_canvas

# Until the size has changed: to 40x40 without a window manager, to the minimum with one.
timeout 5 xdotool windowsize --sync "$window" 40 40 || fail "the window's size did not change"
minimum_kept() {
  local w h
  read -r _ _ w h <<<"$(geometry)"
  [ "$w" -ge 309 ] && [ "$h" -ge 549 ]
}
within 5 "minimum size kept" minimum_kept
echo "PASS"
