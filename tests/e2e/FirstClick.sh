#!/usr/bin/env bash
# The first click into the game's window while another program's window has the focus plays,
# as a game window is expected to: the window manager (openbox, which focuses a window on a
# click) gives the game the focus, and the same click puts the tick on the board.
#   FirstClick.sh <tickrow program> <work folder>
set -euo pipefail
program=$1
work=$2
source "$(dirname "$0")/lib.sh"
virtual_display 1280x1024
window_manager

tile=(58 75 117)  # an empty cell's tile
start_game
within 15 "privacy notice" shows 180 -310 "${gold[@]}"
click 0 -310  # the notice's "Got it"
within 5 "Play button" shows 180 -40 "${gold[@]}"
click 0 -40   # Play: a game against the computer
within 5 "board" shows 0 -40 "${tile[@]}"

# Another program's window, beside the game's, takes the focus.
xmessage -geometry +20+20 "another program" >"$work/other.txt" 2>&1 &
other=$!
started+=("$other")
find_other() {
  other_window=$(xdotool search --onlyvisible --class "^Xmessage$" 2>/dev/null | head -1)
  [ -n "$other_window" ]
}
within 10 "the other program's window" find_other
xdotool windowactivate --sync "$other_window" 2>/dev/null || true
focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
within 5 "the focus on the other program" focused "$other_window"

# Where the tick shows in the centre cell: none there yet.
centre_ticks() { ink -80 40 80 -120 "${teal[@]}"; }
[ "$(centre_ticks)" -eq 0 ] || fail "the centre cell shows a tick before any click"
click 0 -40   # one click on the centre cell
ticked() { [ "$(centre_ticks)" -gt 0 ]; }
within 5 "tick in the centre cell after the first click" ticked
within 5 "the focus on the game" focused "$window"
echo "PASS"
