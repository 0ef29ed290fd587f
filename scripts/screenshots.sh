#!/usr/bin/env bash
# Takes the screenshots of the software centre listing again: the screenshot tests draw the
# game screens on SDL's offscreen renderer and keep the frames in packaging/screenshots.
#   scripts/screenshots.sh [build-folder]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
source scripts/lib.sh
build_desktop test "$build" -DTICKROW_BUILD_TESTS=ON -- sdl_tests
mkdir -p packaging/screenshots
TICKROW_SCREENSHOT_DIR="$(pwd)/packaging/screenshots" SDL_VIDEODRIVER=offscreen \
  SDL_AUDIODRIVER=dummy TICKROW_RENDERER=software "$build/tests/backends/sdl/sdl_tests" \
  --gtest_filter='GameScreenshot.*'
ls -l packaging/screenshots
