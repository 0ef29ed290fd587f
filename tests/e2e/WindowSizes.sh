#!/usr/bin/env bash
# The game's window on a virtual display of 1280x1024, with or without a window manager: F11
# fills the screen with the whole canvas (bars beside it), F11 again brings back the window
# as it was, showing the whole canvas again; and the window cannot be made smaller than its
# minimum, 288x512.
#   WindowSizes.sh <tickrow program> <work folder> <software|accelerated> <none|openbox>
set -euo pipefail
program=$1
work=$2
renderer=$3
manager=$4
rm -rf "$work"
mkdir -p "$work/data"

if [ -z "${INSIDE_VIRTUAL_DISPLAY:-}" ]; then
  INSIDE_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if [ "$manager" = openbox ]; then
  openbox >"$work/openbox.txt" 2>&1 &
  pids+=($!)
  # Until it says it runs and can put a window in full screen.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN && break
    sleep 0.1
  done
fi
"$program" --data-dir "$work/data" --renderer "$renderer" >"$work/out.txt" 2>&1 &
pids+=($!)

fail() {
  echo "FAIL ($renderer, window manager: $manager): $*" >&2
  import -window root "$work/failure.png" 2>/dev/null || true
  echo "(screenshot in $work/failure.png; the game said:)" >&2
  cat "$work/out.txt" >&2
  exit 1
}

window=$(xdotool search --sync --name '^Tickrow$' | head -1)
if [ "$manager" = openbox ]; then
  # Until the window manager has taken the window in (and put its frame around it).
  for _ in $(seq 100); do
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break
    sleep 0.1
  done
fi
sleep 1
# x y width height of the window's inside, on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
# Whether the screen's pixel at x y is within 12 of the colour "r g b".
shows() {
  local r g b
  read -r r g b < <(convert "$work/shot.png" -format \
    "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:)
  [ $((r - $3)) -le 12 ] && [ $(($3 - r)) -le 12 ] && [ $((g - $4)) -le 12 ] &&
    [ $(($4 - g)) -le 12 ] && [ $((b - $5)) -le 12 ] && [ $(($5 - b)) -le 12 ]
}
navy=(30 42 71)   # the screens' background
night=(20 29 51)  # the bars beside the canvas

read -r x y w h < <(geometry)
[ "$w $h" = "450 800" ] || fail "the window opened at ${w}x$h"

xdotool key --window "$window" F11
sleep 1
import -window root "$work/shot.png"
[ "$(geometry)" = "0 0 1280 1024" ] || fail "full screen is $(geometry), not the whole screen"
# The canvas at 0.8 of its size, 576 x 1024 in the middle: its corners inside, bars beside.
shows 356 4 "${navy[@]}" || fail "the canvas's top-left corner is missing in full screen"
shows 924 1019 "${navy[@]}" || fail "the canvas's bottom-right corner is missing in full screen"
shows 150 512 "${night[@]}" || fail "no bar left of the canvas in full screen"
shows 1130 512 "${night[@]}" || fail "no bar right of the canvas in full screen"

xdotool key --window "$window" F11
sleep 1
import -window root "$work/shot.png"
[ "$(geometry)" = "$x $y $w $h" ] || fail "back from full screen at $(geometry), not $x $y $w $h"
shows $((x + 3)) $((y + 3)) "${navy[@]}" || fail "the canvas's top-left corner is missing"
shows $((x + w - 4)) $((y + h - 4)) "${navy[@]}" || fail "the canvas's bottom-right corner is missing"

xdotool windowsize "$window" 40 40
sleep 1
read -r _ _ w h < <(geometry)
[ "$w" -ge 288 ] && [ "$h" -ge 512 ] || fail "the window shrank to ${w}x$h"
echo "PASS"
