#!/usr/bin/env bash
# Plays a game in the real program, in a real window on a virtual display: waits out the
# intro, closes the privacy notice, opens a game, chooses Hard, plays three moves with real
# clicks (the computer wins its column), checks what the screen shows and what was stored.
#   PlayAGame.sh <tickrow program> <work folder>
set -euo pipefail
program=$1
work=$2
source "$(dirname "$0")/lib.sh"
virtual_display 450x800

start_game
# The window carries the game's icon, read from the small picture made for it.
has_icon() { xprop -id "$window" _NET_WM_ICON | grep 'Icon (128 x 128)' >/dev/null; }
within 5 "window icon" has_icon

tile=(58 75 117)   # an empty cell's tile
coral=(240 97 109) # where a cross's arms meet, in the middle of its cell
card=(43 58 94)    # the result card, a little lighter than the background under it
ring=(187 65 86)   # the thin red ring around a cross of the won line

# The first run stores the options as soon as the start screen is up, notice and all.
within 15 "options file after the intro" test -f "$work/data/Options.txt"
within 5 "privacy notice" shows 180 -310 "${gold[@]}"
click 0 -310                 # the notice's "Got it"
within 5 "Play button" shows 180 -40 "${gold[@]}"
click 0 -40                  # Play
# The board's cells stand 189 units apart around (0, -22), the middle of the room below the
# header and the sides.
within 5 "board" shows 0 -22 "${tile[@]}"
click 220 -386               # Hard
within 5 "difficulty stored at once" test -f "$work/data/GameSetting.txt"
click 0 -22                  # the centre cell; the computer answers in the top-left corner
within 5 "cross in the top-left cell" shows -189 167 "${coral[@]}"
click 189 167                # top-right; the computer blocks in the bottom-left corner
within 5 "cross in the bottom-left cell" shows -189 -211 "${coral[@]}"
click 0 -211                 # bottom middle; the computer completes the left column
within 5 "result card" shows 280 -450 "${card[@]}" 8
# The highlighted cross sits in a red ring that the plain one does not have: look for it
# left of the middle of the middle-left cell.
[ "$(ink -288 -16 -258 -26 "${ring[@]}")" -gt 0 ] || fail "the won line is not highlighted"

xdotool key Escape           # the back key quits from a game screen
ends_within 5 "the back key"

settings=$("$program" --data-dir "$work/data" --print-settings)
echo "$settings"
grep -q 'difficulty "HardButton"' <<<"$settings" || fail "the difficulty was not kept"
grep -q 'privacyPolicy true' <<<"$settings" || fail "the notice's flag was not kept"
echo "PASS"
