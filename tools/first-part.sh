#!/usr/bin/env bash
# The browser program comes in two parts, cut by the build at the functions named in
# app/web/first-part.txt: those the intro runs, which its first frame waits for; the rest
# comes while the intro shows. The list is kept with the code so that building needs no
# browser. Run this when the intro runs other code (the browser test
# Browser.TheIntroRunsOnTheFirstPartIn* fails then): it builds the browser version into
# build-web/ (or $TICKROW_WEB_BUILD_DIR), plays the intro in Chromium and writes the list again
# (tools/first-part.mjs says how).
#   tools/first-part.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
build=${TICKROW_WEB_BUILD_DIR:-build-web}
build_web browser "$build" -- site
node tools/first-part.mjs "$build"
