#!/usr/bin/env bash
# Measures the browser version in headless Chromium as a phone: the bytes a first visit
# sends, the time to the first frame, the processor time while idle on the start screen and
# the memory (bench/web/Measure.mjs says how). Figures only: nothing here passes or fails.
#   scripts/measure-web.sh [?lang=CODE]   (a player of that language; English by default)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
build=${TICKROW_WEB_BUILD_DIR:-build-web}
build_web browser "$build" -- site
exec node bench/web/Measure.mjs "$build/site" "$@"
