#!/usr/bin/env bash
# Installs what a task needs when any of it is missing: Debian's packages and, for the
# browser tests, the npm packages of package.json.
#   scripts/deps.sh play     what building and playing the game needs
#   scripts/deps.sh web      what building the browser version needs (Emscripten, the fonts'
#                            tools, node and npm)
#   scripts/deps.sh browser  that, plus what its tests and measurements need to drive it:
#                            Chromium, Firefox, WebKitGTK and its driver, and puppeteer-core
#                            and axe-core from the npm registry as package-lock.json pins them
#   scripts/deps.sh test     the Debian packages of play and browser, plus what the rest of
#                            the test suite needs (GoogleTest, Xvfb, xdotool, ...)
#   scripts/deps.sh package  what building the Debian package needs (scripts/package.sh), the
#                            browser version it carries included
#   scripts/deps.sh ci       all of these, plus clang for the fuzz harness and the style checks,
#                            Ninja, and the checkers of the package and its desktop metadata
set -euo pipefail

# Players' names may hold what the game's own font lacks, found through fontconfig: the emoji
# and symbols are in fonts-symbola, the other scripts (Devanagari, Bengali, Thai, Hebrew, ...)
# in fonts-noto-core, Chinese, Japanese and Korean in fonts-noto-cjk. gettext's msgfmt
# compiles the translations, and merges them into the metainfo by the rules appstream ships.
build=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
       libasound2-dev libx11-dev libfontconfig-dev fonts-symbola fonts-noto-core fonts-noto-cjk
       gettext appstream)
# The tests' and benchmarks' libraries; Unicode's data, which the table of character
# properties is checked against (tools/make_unicode_table.py), with Unicode's own test of
# where characters end.
testing=(libgtest-dev libgmock-dev libbenchmark-dev unicode-data)
# Emscripten's optimiser needs acorn; the fonts are cut down to what the game shows with
# fonttools' pyftsubset (its WOFF2 output needs brotli); the home-screen icons are drawn from
# the SVG by librsvg's rsvg-convert; gettext's msgfmt compiles the translations.
web=(emscripten node-acorn binaryen fonttools python3-brotli librsvg2-bin gettext)
# The three engines phones use, as the browser tests drive them: Chromium, Firefox, and WebKit
# (WebKitGTK's MiniBrowser through its WebDriver, on a virtual display).
browser=(chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb)
test=(xvfb xauth xdotool x11-xkb-utils imagemagick x11-utils openbox)
package=(dpkg-dev file)
# The style check lists the files git tracks; one of the builds is made with Ninja.
ci=(clang libclang-rt-14-dev clang-format clang-tidy desktop-file-utils appstream lintian
    groff-base git ninja-build)

case "${1:-}" in
  play) wanted=("${build[@]}") ;;
  web) wanted=("${web[@]}") ;;
  browser) wanted=("${web[@]}" "${browser[@]}") ;;
  test) wanted=("${build[@]}" "${testing[@]}" "${web[@]}" "${browser[@]}" "${test[@]}") ;;
  package) wanted=("${build[@]}" "${web[@]}" "${package[@]}") ;;
  ci) wanted=("${build[@]}" "${testing[@]}" "${web[@]}" "${browser[@]}" "${test[@]}"
              "${package[@]}" "${ci[@]}") ;;
  *) echo "usage: $0 play|web|browser|test|package|ci" >&2; exit 2 ;;
esac
# Node and npm may come from elsewhere than Debian's packages; any that run will do. Emscripten
# runs on node; npm fetches the browser tests' drivers.
if [ "${1}" != play ]; then
  command -v node >/dev/null || wanted+=(nodejs)
fi
if [ "${1}" != play ] && [ "${1}" != package ]; then
  command -v npm >/dev/null || wanted+=(npm)
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Run as root or install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  # Given on the command line, so that sudo, which starts from a clean environment, passes it
  # on.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, installed again whenever package-lock.json is newer.
if [ "${1}" = browser ]; then
  cd "$(dirname "$0")/.."
  if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
    npm ci --no-audit --no-fund || {
      echo "npm ci failed: the browser tests need puppeteer-core and axe-core from the npm registry, as" \
           "package-lock.json pins it. Without the registry, TICKROW_WEB=0 scripts/test.sh" \
           "runs every test but the browser build's." >&2
      exit 1
    }
  fi
fi
