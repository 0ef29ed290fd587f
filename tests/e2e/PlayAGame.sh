#!/usr/bin/env bash
# Plays a game in the real program, in a real window on a virtual display: waits out the
# intro, closes the privacy notice, opens a game, chooses Hard, plays three moves with real
# clicks (the computer wins its column), checks what the screen shows and what was stored.
#   PlayAGame.sh <tickrow program> <work folder>
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"

if [ -z "${INSIDE_VIRTUAL_DISPLAY:-}" ]; then
  INSIDE_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 450x800x24" "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
# In a sanitizer build: the window system's libraries (D-Bus, graphics drivers loaded and
# unloaded as the window opens) keep some allocations to the end of the program, which the
# leak checker would count. The game's own code is checked for leaks by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$program" --data-dir "$work/data" >"$work/out.txt" 2>&1 &
game=$!
trap 'kill $game 2>/dev/null || true' EXIT

fail() {
  echo "FAIL: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null || true
  echo "(screenshot in $work/failure.png; the game said:)" >&2
  cat "$work/out.txt" >&2
  exit 1
}

window=$(xdotool search --sync --name '^Tickrow$' | head -1)
# The window carries the game's icon, read from the small picture made for it.
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (128 x 128)' || fail "the window has no icon"
# The 450 x 800 window fills the display, so a point of the 720 x 1280 design canvas (origin
# in the middle, y up) is at ((x + 360) * 0.625, (640 - y) * 0.625) on it.
click() {
  local px py
  px=$(awk -v x="$1" 'BEGIN { printf "%d", (x + 360) * 0.625 }')
  py=$(awk -v y="$2" 'BEGIN { printf "%d", (640 - y) * 0.625 }')
  xdotool mousemove "$px" "$py" click 1
  sleep 0.4
}
# The colour at a design point of the last screenshot, as "r g b".
colour() {
  local px py
  px=$(awk -v x="$1" 'BEGIN { printf "%d", (x + 360) * 0.625 }')
  py=$(awk -v y="$2" 'BEGIN { printf "%d", (640 - y) * 0.625 }')
  convert "$work/shot.png" -format "%[fx:int(255*p{$px,$py}.r)] %[fx:int(255*p{$px,$py}.g)] %[fx:int(255*p{$px,$py}.b)]" info:
}
# Whether "r g b" is within 40 of each of the three expected values.
near() {
  read -r r g b <<<"$1"
  [ $((${r} - $2)) -le 40 ] && [ $(($2 - ${r})) -le 40 ] && [ $((${g} - $3)) -le 40 ] &&
    [ $(($3 - ${g})) -le 40 ] && [ $((${b} - $4)) -le 40 ] && [ $(($4 - ${b})) -le 40 ]
}

sleep 5.6                    # the intro
[ -f "$work/data/Options.txt" ] || fail "the first run did not store the options"
click 0 -310                 # the privacy notice's "Got it"
click 0 -40                  # Play
click 220 -430               # Hard
[ -f "$work/data/GameSetting.txt" ] || fail "the difficulty was not stored at once"
click 0 -40                  # the centre cell; the computer answers in the top-left corner
sleep 0.5
import -window root "$work/shot.png"
# A bright teal stroke of the tick crosses the centre cell's middle a little below it; the
# cross's coral arms meet in the middle of the corner cell.
near "$(colour -198 158)" 240 97 109 || fail "no cross in the top-left cell: $(colour -198 158)"
click 198 158                # top-right
click 0 -238                 # bottom middle; the computer completes the left column
sleep 0.6
import -window root "$work/shot.png"
near "$(colour 0 -450)" 43 58 94 || fail "no result card: $(colour 0 -450)"
# The highlighted cross sits in a red ring that the plain one does not have: look for it
# left of the middle of the middle-left cell.
ring_x=$(awk 'BEGIN { printf "%d", (-198 - 92 + 360) * 0.625 }')
ring_y=$(awk 'BEGIN { printf "%d", (640 + 40) * 0.625 }')
convert "$work/shot.png" -crop "24x1+$((ring_x - 12))+$ring_y" txt:- |
  grep -Eq 'srgb\((1[5-9][0-9]|2[0-9][0-9]),([0-9]|[0-9][0-9]),' ||
  fail "the won line is not highlighted"

xdotool key Escape           # the back key quits from a game screen
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "the game did not quit on the back key"
wait $game || fail "the game ended with an error"
trap - EXIT

settings=$("$program" --data-dir "$work/data" --print-settings)
echo "$settings"
grep -q 'difficulty "HardButton"' <<<"$settings" || fail "the difficulty was not kept"
grep -q 'privacyPolicy true' <<<"$settings" || fail "the notice's flag was not kept"
echo "PASS"
