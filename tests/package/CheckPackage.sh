#!/usr/bin/env bash
# Checks the Debian package as a player's machine would see it: unpacked into a scratch root,
# the program there answers --version and --help, agrees with the package, the metainfo and
# the manual page, and plays on SDL's offscreen driver with the assets it finds beside itself.
# Then the desktop entry and the metainfo are validated, and lintian must report no error.
#   tests/package/CheckPackage.sh PACKAGE.deb [PACKAGE-dbgsym.ddeb]
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -ge 1 ] || { echo "usage: $0 PACKAGE.deb [PACKAGE-dbgsym.ddeb]" >&2; exit 2; }

# The tools the check runs beyond what every Debian system has, each with the package it comes
# in (scripts/deps.sh ci installs them all): one missing is said before anything is checked.
tools=(dpkg-deb:dpkg groff:groff-base file:file desktop-file-validate:desktop-file-utils
       appstreamcli:appstream lintian:lintian)
[ $# -lt 2 ] || tools+=(readelf:binutils)
missing=""
for tool in "${tools[@]}"; do
  command -v "${tool%%:*}" >/dev/null ||
    missing+="${missing:+, }${tool%%:*} (Debian package ${tool#*:})"
done
[ -z "$missing" ] || fail "the package check needs $missing; scripts/deps.sh ci installs them"

deb=$(realpath "$1")
ddeb=${2:+$(realpath "$2")}
source_dir=$(realpath "$(dirname "$0")/../..")
root=$(mktemp -d)
launched=""  # tickrow-in-browser's process group, while it runs
trap '[ -z "$launched" ] || kill -- -"$launched" 2>/dev/null; rm -rf "$root"' EXIT

words() { tr -s ' \n\t' '   ' | sed 's/^ //; s/ $//'; }

dpkg-deb -x "$deb" "$root"
version=$(dpkg-deb -f "$deb" Version)
program=$(cd "$root" && find . -type f -name tickrow -path '*/games/*' -o -type f -name tickrow -path '*/bin/*')
[ -n "$program" ] || fail "no program in the package"
program="$root/${program#./}"
app_id=io.github.tickrow.Tickrow
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
desktop="$root/usr/share/applications/$app_id.desktop"
manual="$root/usr/share/man/man6/tickrow.6.gz"
for file in "$metainfo" "$desktop" "$manual" \
            "$root/usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
            "$root"/usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/$app_id.png \
            "$root/usr/share/doc/tickrow/copyright"; do
  [ -f "$file" ] || fail "missing from the package: ${file#"$root"}"
done

# One version everywhere: the program, the package, the metainfo's newest release and the
# manual page.
[ "$("$program" --version)" = "tickrow $version" ] || fail "--version says $("$program" --version), the package $version"
release=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[ "$release" = "$version" ] || fail "the metainfo's release is $release, the package $version"
zcat "$manual" | grep -q "^\.TH TICKROW 6 \"[0-9-]*\" \"Tickrow $version\"" ||
  fail "the manual page is not of version $version"

# --help and the manual page say the same of every option.
help=$("$program" --help) || fail "--help failed"
[[ $help == Usage:* ]] || fail "--help does not start with the usage"
help_options=$(sed -n '/^Options:$/,/^$/p' <<<"$help" | sed 1d | words)
manual_text=$(zcat "$manual" | groff -man -Tascii -ww -rLL=300n -P-cbou 2>"$root/groff.log")
[ ! -s "$root/groff.log" ] || fail "groff warns about the manual page: $(cat "$root/groff.log")"
manual_options=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$manual_text" | sed '1d;$d' | words)
[ -n "$help_options" ] && [ "$help_options" = "$manual_options" ] ||
  fail "--help and the manual page differ on the options:
  help:   $help_options
  manual: $manual_options"

# The program is stripped; with a -dbgsym package, its debug information is there, under the
# program's build id.
file -b "$program" | grep -q ', stripped' || fail "the packaged program is not stripped"
if [ -n "$ddeb" ]; then
  debug_root="$root/debug"
  dpkg-deb -x "$ddeb" "$debug_root"
  build_id=$(readelf -n "$program" | sed -n 's/.*Build ID: //p')
  debug="$debug_root/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug"
  [ -f "$debug" ] || fail "the debug package has no file for build id $build_id"
  file -b "$debug" | grep -q 'with debug_info' || fail "the debug file holds no debug information"
fi

# It plays from the scratch root: the first frame is drawn (pictures and text), and the game
# runs for a few seconds without a complaint. Without its assets beside it, it says so.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$program" --data-dir "$root/data" --measure-startup >"$root/out.log" 2>"$root/err.log" ||
  fail "the first frame failed: $(cat "$root/err.log")"
grep -q '^first frame drawn' "$root/out.log" || fail "no first frame: $(cat "$root/out.log")"
status=0
timeout 4 "$program" --data-dir "$root/data" >"$root/out.log" 2>"$root/err.log" || status=$?
[ "$status" -eq 124 ] || fail "the game ended by itself ($status): $(cat "$root/err.log")"
[ ! -s "$root/err.log" ] || fail "the game complained: $(cat "$root/err.log")"
mv "$root/usr/share/tickrow" "$root/moved-away"
if "$program" --data-dir "$root/data" --measure-startup 2>"$root/err.log"; then
  fail "the game started without its assets"
fi
grep -q 'missing' "$root/err.log" || fail "no word of the missing assets: $(cat "$root/err.log")"
mv "$root/moved-away" "$root/usr/share/tickrow"

# The browser version is there for a player whose screen reader reads web pages:
# tickrow-in-browser serves it from the scratch root to this computer alone and opens it in the
# desktop's browser (here an opener that only notes the address), where the page and the
# game's code come, and stops with its server. Its manual page is there, as groff reads it.
launcher="$(dirname "$program")/tickrow-in-browser"
[ -x "$launcher" ] || fail "no tickrow-in-browser beside the program"
launcher_manual="$root/usr/share/man/man6/tickrow-in-browser.6.gz"
[ -f "$launcher_manual" ] || fail "no manual page of tickrow-in-browser"
zcat "$launcher_manual" | grep -q "^\.TH TICKROW-IN-BROWSER 6 \"[0-9-]*\" \"Tickrow $version\"" ||
  fail "tickrow-in-browser's manual page is not of version $version"
zcat "$launcher_manual" | groff -man -Tascii -ww >/dev/null 2>"$root/groff.log"
[ ! -s "$root/groff.log" ] || fail "groff warns about tickrow-in-browser's page: $(cat "$root/groff.log")"
mkdir -p "$root/opener"
printf '#!/bin/sh\necho "$1" >"%s"\n' "$root/opened" >"$root/opener/xdg-open"
chmod +x "$root/opener/xdg-open"
PATH="$root/opener:$PATH" TICKROW_PORT=0 setsid "$launcher" >"$root/launcher.log" 2>&1 &
launched=$!
for _ in $(seq 100); do [ -s "$root/opened" ] && break; sleep 0.1; done
[ -s "$root/opened" ] || fail "tickrow-in-browser opened nothing: $(cat "$root/launcher.log")"
address=$(cat "$root/opened")
[[ $address == http://127.0.0.1:* ]] || fail "tickrow-in-browser opened $address, not this computer's"
python3 - "$address" "$root/usr/share/tickrow/site" <<'PY' ||
import sys, urllib.request
address, site = sys.argv[1:]
for name in ("", "tickrow.js", "tickrow.wasm", "tickrow.deferred.wasm", "sw.js"):
    with urllib.request.urlopen(address + name) as answer:
        with open(f"{site}/{name or 'index.html'}", "rb") as installed:
            assert answer.status == 200 and answer.read() == installed.read(), name
PY
  fail "what is served at $address is not the browser version installed"
kill -- -"$launched"
wait "$launched" 2>/dev/null || true
launched=""

# The desktop entry and the metainfo validate; the metainfo names the entry, and its
# screenshots are the ones kept in the repository.
desktop-file-validate "$desktop"
appstreamcli validate --strict --no-net "$metainfo"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "^Icon=$app_id$" "$desktop" || fail "the desktop entry's icon is not $app_id"
for shot in $(grep -o '<image[^>]*>[^<]*</image>' "$metainfo" | sed 's/.*>\([^<]*\)<.*/\1/'); do
  [ -f "$source_dir/packaging/screenshots/$(basename "$shot")" ] ||
    fail "the screenshot $(basename "$shot") is not in packaging/screenshots"
done

lintian --fail-on error -I "$deb"

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
echo "package check: passed"
