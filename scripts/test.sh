#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
# Extra arguments go to cmake's configure step (for example -DTICKROW_SANITIZE=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${TICKROW_BUILD_DIR:-build}
scripts/deps.sh test
cmake -S . -B "$build" -DTICKROW_WARNINGS_AS_ERRORS=ON "$@"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
