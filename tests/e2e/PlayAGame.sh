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

# Every step waits for what it needs, up to a deadline: the window, a colour on the screen, a
# file. `within <seconds> <what> <command...>` runs the command until it succeeds.
within() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "no $what after ${seconds} s"
    kill -0 $game 2>/dev/null || fail "the game ended while waiting for $what"
    sleep 0.1
  done
}

window_up() { xdotool search --name '^Tickrow$' >/dev/null; }
within 30 "window" window_up
window=$(xdotool search --name '^Tickrow$' | head -1)
# The window carries the game's icon, read from the small picture made for it.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep 'Icon (128 x 128)' >/dev/null; }
within 5 "window icon" has_icon
# The 450 x 800 window fills the display, so a point of the 720 x 1280 design canvas (origin
# in the middle, y up) is at ((x + 360) * 0.625, (640 - y) * 0.625) on it.
pixel() {
  awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d", (x + 360) * 0.625, (640 - y) * 0.625 }'
}
click() {
  local px py
  read -r px py <<<"$(pixel "$1" "$2")"
  xdotool mousemove "$px" "$py" click 1
}
# The colour at a design point of the screen as it is now, as "r g b".
colour() {
  local px py
  read -r px py <<<"$(pixel "$1" "$2")"
  import -window root "$work/shot.png"
  convert "$work/shot.png" -format "%[fx:int(255*p{$px,$py}.r)] %[fx:int(255*p{$px,$py}.g)] %[fx:int(255*p{$px,$py}.b)]" info:
}
# Whether the design point x y shows r g b, within `near` (default 40) in each.
shows() {
  local r g b near=${6:-40}
  read -r r g b <<<"$(colour "$1" "$2")"
  [ $((r - $3)) -le "$near" ] && [ $(($3 - r)) -le "$near" ] && [ $((g - $4)) -le "$near" ] &&
    [ $(($4 - g)) -le "$near" ] && [ $((b - $5)) -le "$near" ] && [ $(($5 - b)) -le "$near" ]
}
gold=(242 184 75)       # the Play and "Got it" buttons, beside their labels
tile=(58 75 117)        # an empty cell's tile
coral=(240 97 109)      # where a cross's arms meet, in the middle of its cell
card=(43 58 94)         # the result card, a little lighter than the background under it

# The first run stores the options as soon as the start screen is up, notice and all.
within 15 "options file after the intro" test -f "$work/data/Options.txt"
within 5 "privacy notice" shows 180 -310 "${gold[@]}"
click 0 -310                 # the notice's "Got it"
within 5 "Play button" shows 180 -40 "${gold[@]}"
click 0 -40                  # Play
within 5 "board" shows 0 -40 "${tile[@]}"
click 220 -430               # Hard
within 5 "difficulty stored at once" test -f "$work/data/GameSetting.txt"
click 0 -40                  # the centre cell; the computer answers in the top-left corner
within 5 "cross in the top-left cell" shows -198 158 "${coral[@]}"
click 198 158                # top-right; the computer blocks in the bottom-left corner
within 5 "cross in the bottom-left cell" shows -198 -238 "${coral[@]}"
click 0 -238                 # bottom middle; the computer completes the left column
within 5 "result card" shows 0 -450 "${card[@]}" 8
# The highlighted cross sits in a red ring that the plain one does not have: look for it
# left of the middle of the middle-left cell.
read -r ring_x ring_y <<<"$(pixel $((-198 - 92)) -40)"
convert "$work/shot.png" -crop "24x1+$((ring_x - 12))+$ring_y" txt:- |
  grep -Eq 'srgb\((1[5-9][0-9]|2[0-9][0-9]),([0-9]|[0-9][0-9]),' ||
  fail "the won line is not highlighted"

xdotool key Escape           # the back key quits from a game screen
deadline=$((SECONDS + 5))
while kill -0 $game 2>/dev/null; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the game did not quit on the back key"
  sleep 0.1
done
wait $game || fail "the game ended with an error"
trap - EXIT

settings=$("$program" --data-dir "$work/data" --print-settings)
echo "$settings"
grep -q 'difficulty "HardButton"' <<<"$settings" || fail "the difficulty was not kept"
grep -q 'privacyPolicy true' <<<"$settings" || fail "the notice's flag was not kept"
echo "PASS"
