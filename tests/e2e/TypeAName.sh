#!/usr/bin/env bash
# Types a player's name in the real program's options, as a player on a desktop would: an
# accent composed with a dead key (through the X input method), then an emoji; the name is
# kept.
#   TypeAName.sh <tickrow program> <work folder>
set -euo pipefail
program=$1
work=$2
source "$(dirname "$0")/lib.sh"
virtual_display 450x800

# The dead key and the emoji on keys of their own before the game starts, as on a player's
# keyboard: typed otherwise, each would be put on a spare key for a moment, and taken back
# before a busy game had looked the key up.
mkdir -p "$work/xkb/symbols"
cat >"$work/xkb/symbols/tickrow" <<'SYMBOLS'
xkb_symbols "name" {
  key <FK23> { [ dead_diaeresis ] };
  key <FK24> { [ U1F3B2 ] };
};
SYMBOLS
setxkbmap -print | sed 's/\(xkb_symbols *{ *include "[^"]*\)"/\1+tickrow(name)"/' |
  xkbcomp -w 0 -I"$work/xkb" - "$DISPLAY"

# A desktop's locale: the input method composes in UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_game

within 15 "privacy notice" shows 180 -310 "${gold[@]}"
click 0 -310          # the notice's "Got it"
within 5 "Play button" shows 180 -40 "${gold[@]}"
click 0 -190          # Options
within 5 "options screen" shows 128 149 "${teal[@]}"
click 140 -40         # the first player's name
for _ in $(seq 16); do xdotool key --window "$window" BackSpace; done
# Once the old name is gone, the edit has begun and typed text reaches it.
name_gone() { [ "$(ink 10 -15 290 -65 "${cream[@]}")" -eq 0 ]; }
within 5 "the old name erased" name_gone
xdotool type --window "$window" "Zo"
xdotool key --window "$window" dead_diaeresis e   # composed: ë
xdotool type --window "$window" " "
xdotool key --window "$window" U1F3B2
xdotool key --window "$window" Return
click -290 560        # back: the options are saved
# What the settings held at the last look is kept in settings.txt, for when the name is not.
name_kept() {
  "$program" --data-dir "$work/data" --print-settings >"$work/settings.txt"
  grep -q 'firstPlayerName "Zoë 🎲"' "$work/settings.txt"
}
within 5 "name kept as typed (the settings read last: $work/settings.txt)" name_kept

# The back key quits from the start screen. Sent to the window under the pointer, as a
# keyboard's are: sent to the window by its number, its release could find it gone.
xdotool key Escape
ends_within 5 "the back key"
echo "PASS"
