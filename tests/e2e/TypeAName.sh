#!/usr/bin/env bash
# Types a player's name in the real program's options, as a player on a desktop would: an
# accent composed with a dead key (through the X input method), then an emoji; the name is
# kept.
#   TypeAName.sh <tickrow program> <work folder>
set -euo pipefail
program=$1
work=$2
rm -rf "$work"
mkdir -p "$work/data"

if [ -z "${INSIDE_VIRTUAL_DISPLAY:-}" ]; then
  INSIDE_VIRTUAL_DISPLAY=1 exec xvfb-run -a -s "-screen 0 450x800x24" "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# A desktop's locale: the input method composes in UTF-8.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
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
# A point of the 720 x 1280 design canvas in the 450 x 800 window, as in PlayAGame.sh.
click() {
  xdotool mousemove --window "$window" \
    "$(awk -v x="$1" 'BEGIN { printf "%d", (x + 360) * 0.625 }')" \
    "$(awk -v y="$2" 'BEGIN { printf "%d", (640 - y) * 0.625 }')" click 1
  sleep 0.4
}

sleep 5.6             # the intro
click 0 -310          # the privacy notice's "Got it"
click 0 -190          # Options
click 140 -40         # the first player's name
for _ in $(seq 16); do xdotool key --window "$window" BackSpace; done
xdotool type --window "$window" "Zo"
xdotool key --window "$window" dead_diaeresis e   # composed: ë
xdotool type --window "$window" " 🎲"
sleep 0.3
xdotool key --window "$window" Return
sleep 0.3
click -290 560        # back: the options are saved
sleep 0.3

settings=$("$program" --data-dir "$work/data" --print-settings)
grep -q 'firstPlayerName "Zoë 🎲"' <<<"$settings" ||
  fail "the name was not kept as typed: $(grep firstPlayerName <<<"$settings")"

xdotool key --window "$window" Escape   # the back key quits from the start screen
for _ in $(seq 50); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "the game did not quit on the back key"
wait $game || fail "the game ended with an error"
trap - EXIT
echo "PASS"
