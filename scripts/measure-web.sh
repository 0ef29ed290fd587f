#!/usr/bin/env bash
# Measures the browser version in headless Chromium as a phone: on a slow phone's network and
# processor, beside an empty canvas page built the same way (the floor), the first paint, the
# first frame, the first tap answered and the bytes sent, on first and repeat visits; then the
# processor time while idle on the start screen and the memory (bench/web/Measure.mjs says
# how). Figures only: nothing here passes or fails.
#   scripts/measure-web.sh [?lang=CODE]   (a player of that language; English by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
build=${TICKROW_WEB_BUILD_DIR:-build-web}
build_web browser "$build" -- site floor
exec node bench/web/Measure.mjs "$build/site" "$build/floor" "$@"
