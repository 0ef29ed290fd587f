#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite in two halves: the
# desktop build, then the browser build (its core tests under node, its page in headless
# Chromium). The browser half runs even when the desktop half failed, and the end says how
# each went; the script fails if either did.
# Extra arguments go to the desktop build's configure step (for example -DTICKROW_SANITIZE=ON);
# TICKROW_WEB=0 leaves the browser build out.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
desktop=${TICKROW_BUILD_DIR:-build}
web=${TICKROW_WEB_BUILD_DIR:-build-web}

desktop_half() {
  build_desktop test "$desktop" -DTICKROW_WARNINGS_AS_ERRORS=ON "$@"
  ctest --test-dir "$desktop" --output-on-failure -j "$(nproc)"
}
browser_half() {
  build_web browser "$web" -DTICKROW_WARNINGS_AS_ERRORS=ON
  ctest --test-dir "$web" --output-on-failure -j "$(nproc)"
}

# Each half in a shell of its own, which stops at the half's first failure and leaves the
# other half to run. (A failure inside `half || ...` would not stop the half: the shell
# ignores `set -e` there.)
set +e
(set -e; desktop_half "$@")
desktop_status=$?
browser_status=0
if [ "${TICKROW_WEB:-1}" != 0 ]; then
  (set -e; browser_half)
  browser_status=$?
fi
set -e

said() { if [ "$1" -eq 0 ]; then echo passed; else echo "FAILED (see above)"; fi; }
echo "== desktop build ($desktop): $(said "$desktop_status")"
if [ "${TICKROW_WEB:-1}" != 0 ]; then
  echo "== browser build ($web): $(said "$browser_status")"
else
  echo "== browser build: left out (TICKROW_WEB=0)"
fi
[ "$desktop_status" -eq 0 ] && [ "$browser_status" -eq 0 ]
