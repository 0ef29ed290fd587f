#!/usr/bin/env bash
# Checks the formatting of every C++ file against .clang-format, and runs the static analyser
# profile of .clang-tidy over the game's own code, using the compile commands of a build
# folder (default: build). Any finding fails.
#   scripts/check-style.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

[ -f "$build/compile_commands.json" ] || { echo "configure $build first" >&2; exit 2; }
code='(app|ads|backends|engine|rules|screens|services|state)/'
# A GCC build names warning options clang does not know (-Wno-restrict); they are not ours
# to check.
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "$(pwd)/$code" >"$build/clang-tidy.log" 2>&1
then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u || tail -20 "$build/clang-tidy.log"
  echo "clang-tidy failed; the whole report is in $build/clang-tidy.log" >&2
  exit 1
fi
echo "formatting and clang-tidy: clean"
