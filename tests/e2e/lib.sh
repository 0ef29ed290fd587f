# What the end-to-end scripts share: the real program in a real window on a virtual display
# (Xvfb), driven with real clicks and keys, every wait bounded by a deadline. A script sets
# `program` and `work` (a fresh folder, made here), sources this file, calls
# `virtual_display WIDTHxHEIGHT` before anything that needs a display, then
# `start_game [options...]`.
#
# Points of the game's screens are given in the units of its 720 x 1280 design canvas (origin
# in the middle, y up), wherever the window is and whatever its size.

rm -rf "$work"
mkdir -p "$work/data"

export SDL_AUDIODRIVER=dummy
# In a sanitizer build: the window system's libraries (D-Bus, graphics drivers loaded and
# unloaded as the window opens) keep some allocations to the end of the program, which the
# leak checker would count. The game's own code is checked for leaks by the other tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# Everything started in the background and not yet waited for, ended with the script.
started=()
trap 'kill "${started[@]}" 2>/dev/null || true' EXIT

# forget <pid>: a process waited for is no longer ended with the script, since its number may
# be another's by then.
forget() {
  local kept=() pid
  for pid in "${started[@]}"; do
    [ "$pid" = "$1" ] || kept+=("$pid")
  done
  started=("${kept[@]}")
}

# Said with every failure, such as the case a script runs.
case_said=""

fail() {
  echo "FAIL${case_said:+ ($case_said)}: $*" >&2
  import -window root "$work/failure.png" 2>/dev/null || true
  echo "(screenshot in $work/failure.png; the game said:)" >&2
  cat "$work/out.txt" >&2 2>/dev/null || true
  exit 1
}

# A virtual display of that size for the rest of the script. The server takes a free display
# number itself and says which, so that scripts starting at the same moment, here or in
# another's tests, never try to share one. It never starts over by itself: an X server does
# each time its last client leaves, and the scripts' short looks at the screen (xprop,
# xdotool) leave it with no client before the game or the window manager has connected; a
# client connecting in the middle of that is cut off, and the keyboard's map is compiled
# again each time.
virtual_display() {
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp -noreset 3>"$work/display" \
    2>"$work/xvfb.txt" &
  local xvfb=$!
  started+=("$xvfb")
  local deadline=$((SECONDS + 30))
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb" 2>/dev/null || fail "the virtual display did not start: $(cat "$work/xvfb.txt")"
    [ "$SECONDS" -lt "$deadline" ] || fail "no virtual display after 30 s: $(cat "$work/xvfb.txt")"
    sleep 0.05
  done
  export DISPLAY=":$(head -1 "$work/display")"
  unset WAYLAND_DISPLAY
}

# A window manager (openbox) on the virtual display, once it handles windows.
window_manager() {
  openbox >"$work/openbox.txt" 2>&1 &
  started+=($!)
  # Until it says it runs, can put a window in full screen, and how many desktops it has.
  manager_named() {
    xprop -root _NET_SUPPORTED 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN &&
      xdotool get_num_desktops >/dev/null 2>&1
  }
  within 10 "window manager" manager_named
  # Openbox says so early in its start-up, but a window asked to be shown before the start-up
  # is over waits unshown until some later event reaches openbox, and the game waits for its
  # window with it. Only openbox's event loop, which runs once the start-up is over, changes
  # the number of desktops when asked.
  local desktops
  desktops=$(($(xdotool get_num_desktops) + 1))
  desktops_changed() {
    xdotool set_num_desktops "$desktops" && [ "$(xdotool get_num_desktops)" = "$desktops" ]
  }
  within 10 "window manager's start-up" desktops_changed
}

# within <seconds> <what> <command...>: runs the command until it succeeds; fails when the
# deadline passes first, or the game ends while waiting.
within() {
  local seconds=$1 what=$2
  shift 2
  # In microseconds: counted in whole seconds, a wait begun just before one ends would be a
  # second short.
  local deadline=$((${EPOCHREALTIME/[.,]/} + seconds * 1000000))
  until "$@"; do
    [ "${EPOCHREALTIME/[.,]/}" -lt "$deadline" ] || fail "no $what after ${seconds} s"
    if [ -n "${game:-}" ] && ! kill -0 "$game" 2>/dev/null; then
      fail "the game ended while waiting for $what"
    fi
    sleep 0.1
  done
}

# The game with its data in $data (by default $work/data), its output in $work/out.txt; then
# its window, shown, in $window.
start_game() {
  "$program" --data-dir "${data:-$work/data}" "$@" >"$work/out.txt" 2>&1 &
  game=$!
  started+=("$game")
  within 30 "window" find_window
}

find_window() {
  window=$(xdotool search --onlyvisible --pid "$game" --name '^Tickrow$' 2>/dev/null | head -1)
  [ -n "$window" ]
}

# x y width height of the window's inside, on the screen.
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# pixel <x> <y>: where a point of the world is on the screen, as the game fits its canvas to
# the window: the design size (720 x 1280, turned in a window wider than tall) as large as it
# fits, the world's origin in the middle of the window.
pixel() {
  local x y w h
  read -r x y w h <<<"$(geometry)"
  awk -v px="$1" -v py="$2" -v x="$x" -v y="$y" -v w="$w" -v h="$h" 'BEGIN {
    if (w > h) { dw = 1280; dh = 720 } else { dw = 720; dh = 1280 }
    s = w / dw < h / dh ? w / dw : h / dh
    printf "%d %d", x + w / 2 + px * s, y + h / 2 - py * s }'
}

click() {
  local px py
  read -r px py <<<"$(pixel "$1" "$2")"
  xdotool mousemove "$px" "$py" click 1
}

# screen_shows <px> <py> <r> <g> <b> [near]: whether the screen's pixel shows that colour now,
# within `near` (default 40) in each channel. The screen is kept in $work/shot.png.
screen_shows() {
  local r g b near=${6:-40}
  import -window root "$work/shot.png"
  read -r r g b < <(convert "$work/shot.png" -format \
    "%[fx:int(255*p{$1,$2}.r)] %[fx:int(255*p{$1,$2}.g)] %[fx:int(255*p{$1,$2}.b)]" info:)
  [ $((r - $3)) -le "$near" ] && [ $(($3 - r)) -le "$near" ] && [ $((g - $4)) -le "$near" ] &&
    [ $(($4 - g)) -le "$near" ] && [ $((b - $5)) -le "$near" ] && [ $(($5 - b)) -le "$near" ]
}

# shows <x> <y> <r> <g> <b> [near]: the same at a design point.
shows() {
  local px py
  read -r px py <<<"$(pixel "$1" "$2")"
  screen_shows "$px" "$py" "${@:3}"
}

# ink <left> <top> <right> <bottom> <r> <g> <b>: how many pixels of the design rectangle show
# that colour now, near enough for text's smoothed edges to count.
ink() {
  local x1 y1 x2 y2
  read -r x1 y1 <<<"$(pixel "$1" "$2")"
  read -r x2 y2 <<<"$(pixel "$3" "$4")"
  import -window root "$work/shot.png"
  convert "$work/shot.png" -crop "$((x2 - x1))x$((y2 - y1))+$x1+$y1" +repage -fuzz 12% \
    -fill black +opaque "rgb($5,$6,$7)" -fill white -opaque "rgb($5,$6,$7)" \
    -format "%[fx:int(mean * w * h + 0.5)]" info:
}

# Waits for the game to end by itself, as it should after `why`, and with no error.
ends_within() {
  local seconds=$1 why=$2
  local deadline=$((SECONDS + seconds))
  while kill -0 "$game" 2>/dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the game did not quit on $why"
    sleep 0.1
  done
  local ended=0
  wait "$game" || ended=$?
  forget "$game"
  game=""
  [ "$ended" -eq 0 ] || fail "the game ended with an error"
}

# Ends the game and waits for it to go.
stop_game() {
  kill "$game"
  wait "$game" 2>/dev/null || true
  forget "$game"
  game=""
}

# The colours the scripts look for.
gold=(242 184 75)    # the Play and "Got it" buttons, beside their labels
navy=(30 42 71)      # the screens' background
cream=(244 241 232)  # all text
teal=(60 200 160)    # a tick, and the sound switch's track while the sound is on
