#!/usr/bin/env bash
# Installs what is missing, builds the game and opens it. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh play
cmake -S . -B build -DTICKROW_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build -j "$(nproc)" --target tickrow
exec build/app/tickrow "$@"
