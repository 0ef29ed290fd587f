#!/usr/bin/env bash
# Builds the Debian package the way a packager would: optimised with debug information and
# Debian's hardening flags, installed under /usr with the program in /usr/games (as Debian
# keeps games), the program stripped in the package. The browser version is built first, in
# <build-folder>-web, and goes into the package too, for tickrow-in-browser to serve.
#   scripts/package.sh [build-folder [cmake options...]]     (default: build-package)
# -DTICKROW_PACKAGE_DEBUG_INFO=ON puts the debug information in a -dbgsym .ddeb beside it.
# Prints the path of the .deb it made.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-package}
shift || true
source scripts/lib.sh

build_web package "$build-web" -DTICKROW_BUILD_TESTS=OFF -- site >&2
site=$(realpath "$build-web/site")

# Debian's flags, from dpkg-buildflags, which comes with what the package needs.
scripts/deps.sh package >&2
CPPFLAGS=$(dpkg-buildflags --get CPPFLAGS)
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $CPPFLAGS"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CPPFLAGS CXXFLAGS LDFLAGS
build_desktop package "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DTICKROW_BUILD_TESTS=OFF -DTICKROW_BUILD_BENCHMARKS=OFF -DTICKROW_PACKAGE_DEBUG_INFO=OFF \
  "-DTICKROW_WEB_SITE=$site" "$@" -- tickrow >&2
rm -f "$build"/tickrow*.deb "$build"/tickrow*.ddeb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/tickrow_*.deb
