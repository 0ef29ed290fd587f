#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: the desktop
# build, then the browser build (its core tests under node, its page in headless Chromium).
# Extra arguments go to the desktop build's configure step (for example -DTICKROW_SANITIZE=ON);
# TICKROW_WEB=0 leaves the browser build out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
build=${TICKROW_BUILD_DIR:-build}
build_desktop test "$build" -DTICKROW_WARNINGS_AS_ERRORS=ON "$@"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

if [ "${TICKROW_WEB:-1}" != 0 ]; then
  web=${TICKROW_WEB_BUILD_DIR:-build-web}
  build_web browser "$web" -DTICKROW_WARNINGS_AS_ERRORS=ON
  ctest --test-dir "$web" --output-on-failure -j "$(nproc)"
fi
