#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Arguments go to the game. It builds
# in a folder of its own, as a player would: neither tests nor benchmarks, and a compiler's
# warning never stops the build.
set -euo pipefail
here=$PWD
cd "$(dirname "$0")/.."
source scripts/lib.sh
build_desktop play build-play -DTICKROW_BUILD_TESTS=OFF -DTICKROW_BUILD_BENCHMARKS=OFF \
  -DTICKROW_WARNINGS_AS_ERRORS=OFF -- tickrow
# The game is started by its path from the player's folder, which is how it names itself when
# it says how to run it (without a display, on a virtual one).
program=$(realpath --relative-to="$here" build-play/app/tickrow)
case "$program" in */*) ;; *) program=./$program ;; esac
exec -a "$program" build-play/app/tickrow "$@"
