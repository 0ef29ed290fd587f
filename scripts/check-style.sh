#!/usr/bin/env bash
# Checks the formatting of every C++ file against .clang-format, and runs the static analyser
# profile of .clang-tidy over the game's own code, using the compile commands of a build
# folder (default: build), and over what only the browser build compiles with those of
# build-web (TICKROW_WEB_BUILD_DIR) when it is configured. Any finding fails.
#   scripts/check-style.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

[ -f "$build/compile_commands.json" ] || { echo "configure $build first" >&2; exit 2; }
code='(app|ads|backends|engine|rules|screens|houseads|state)/'
# A GCC build names warning options clang does not know (-Wno-restrict); they are not ours
# to check.
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  "$(pwd)/$code" >"$build/clang-tidy.log" 2>&1
then
  grep -E '(warning|error):' "$build/clang-tidy.log" | sort -u || tail -20 "$build/clang-tidy.log"
  echo "clang-tidy failed; the whole report is in $build/clang-tidy.log" >&2
  exit 1
fi

# What only the browser build compiles (its backend's page side and the page's program), with
# the browser build's compile commands and the target and library em++ gives its compiler.
web=${TICKROW_WEB_BUILD_DIR:-build-web}
if [ -f "$web/compile_commands.json" ]; then
  mapfile -t only_web < <(python3 - "$build" "$web" "$(pwd)" "$code" <<'PY'
import json, re, sys
native, web, root, code = sys.argv[1:]
files = lambda folder: {entry["file"] for entry in json.load(open(f"{folder}/compile_commands.json"))}
ours = re.compile(re.escape(root + "/") + code)
print("\n".join(sorted(f for f in files(web) - files(native) if ours.match(f))))
PY
  )
  if [ ${#only_web[@]} -gt 0 ] &&
     ! clang-tidy -p "$web" --quiet --extra-arg=--target=wasm32-unknown-emscripten \
         --extra-arg=--sysroot=/usr/share/emscripten/cache/sysroot "${only_web[@]}" \
         >"$web/clang-tidy.log" 2>&1
  then
    grep -E '(warning|error):' "$web/clang-tidy.log" | sort -u || tail -20 "$web/clang-tidy.log"
    echo "clang-tidy failed on the browser build; the whole report is in $web/clang-tidy.log" >&2
    exit 1
  fi
else
  echo "($web is not configured: what only the browser build compiles is not checked)"
fi
echo "formatting and clang-tidy: clean"
