#!/usr/bin/env bash
# The renderer asked for is the one that draws: the program is started on each value of
# --renderer and of TICKROW_RENDERER (and on both at once, where the command line wins), draws
# its first frame in a real window, and says which renderer drew it. Mesa is told to draw in
# software, as on a machine without a graphics card, so that the automatic choice is the
# software renderer wherever the test runs.
#   Renderers.sh <tickrow program> <work folder>
set -euo pipefail
program=$1
work=$2
source "$(dirname "$0")/lib.sh"
virtual_display 450x800
export LIBGL_ALWAYS_SOFTWARE=1

# <TICKROW_RENDERER, or - for none> <the renderer that must draw> <the program's options...>
cases=(
  "- software --renderer software"
  "- accelerated --renderer accelerated"
  "- software --renderer automatic"
  "- software"
  "software software"
  "accelerated accelerated"
  "accelerated accelerated --renderer automatic"
  "accelerated software --renderer software"
  "software accelerated --renderer accelerated"
)
for line in "${cases[@]}"; do
  read -r environment expected options <<<"$line"
  setting=(-u TICKROW_RENDERER)
  [ "$environment" = - ] || setting=("TICKROW_RENDERER=$environment")
  case_said="${setting[*]} ${options:-(no option)}"
  # shellcheck disable=SC2086 # the options are words of their own
  env "${setting[@]}" timeout 30 "$program" --data-dir "$work/data" --measure-startup $options \
    >"$work/out.txt" 2>&1 || fail "the program failed"
  drew=$(sed -n 's/^first frame drawn .*, renderer \([a-z]*\).*/\1/p' "$work/out.txt")
  [ "$drew" = "$expected" ] || fail "the ${drew:-unnamed} renderer drew, not the $expected one"
  echo "$case_said: $drew"
done

# A word that names no renderer is refused, not taken for the automatic choice.
case_said="--renderer opengl"
if "$program" --data-dir "$work/data" --measure-startup --renderer opengl >"$work/out.txt" 2>&1
then
  fail "the program ran"
fi
grep -q -- "--renderer takes software, accelerated or automatic" "$work/out.txt" ||
  fail "the program did not say which renderers there are"
echo "PASS"
