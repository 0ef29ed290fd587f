# shellcheck shell=bash
# What the scripts share: each installs what it needs, configures a build folder and builds
# in it, the same three steps every time. A script sources this file after going to the top
# of the tree.
#
#   build_desktop <needs> <folder> [configure options...] [-- targets...]
#       installs what `scripts/deps.sh <needs>` names when any of it is missing, configures
#       the desktop build in <folder> with the options and builds the targets (without
#       targets, everything the build makes by default)
#   build_web <needs> <folder> [configure options...] [-- targets...]
#       the same for the browser build, configured through Emscripten

build_desktop() { configure_and_build cmake "$@"; }
build_web() { configure_and_build emcmake "$@"; }

# configure_and_build <cmake|emcmake> <needs> <folder> [configure options...] [-- targets...]
configure_and_build() {
  local configure=() needs=$2 folder=$3 options=() targets=()
  [ "$1" = emcmake ] && configure=(emcmake)
  shift 3
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  [ $# -eq 0 ] || { shift; targets=("$@"); }
  scripts/deps.sh "$needs"
  # CMake's own progress is left out; its warnings and errors go to the error stream.
  "${configure[@]}" cmake -S . -B "$folder" "${options[@]}" >/dev/null
  cmake --build "$folder" -j "$(nproc)" ${targets[@]+--target "${targets[@]}"}
}
