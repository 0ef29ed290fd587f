#!/usr/bin/env bash
# The package check on a machine that lacks one of its tools says which, and the Debian package
# it comes in, before it looks at the package at all; it never ends without a word (exit 127).
# Each case takes one tool out of a PATH that otherwise has every program this one has.
#   tests/package/MissingTool.sh WORK-FOLDER
set -euo pipefail
check=$(realpath "$(dirname "$0")/CheckPackage.sh")
work=$1
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

# tool, then the words the check must say of it.
cases=("lintian:lintian (Debian package lintian)"
       "appstreamcli:appstreamcli (Debian package appstream)")
for case in "${cases[@]}"; do
  tool=${case%%:*}
  said=${case#*:}
  bin="$work/bin-without-$tool"
  mkdir -p "$bin"
  IFS=: read -ra folders <<<"$PATH"
  for folder in "${folders[@]}"; do
    # A name already there from an earlier folder of the PATH stays: it is the one found.
    if [ -d "$folder" ]; then ln -s "$folder"/* "$bin/" 2>/dev/null || true; fi
  done
  rm -f "$bin/$tool"
  status=0
  PATH=$bin "$check" "$work/no-such.deb" >"$work/out.txt" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "without $tool the check ended with $status: $(cat "$work/out.txt")"
  grep -q "^FAIL: the package check needs .*$said" "$work/out.txt" ||
    fail "without $tool the check did not say so: $(cat "$work/out.txt")"
done
echo "each missing tool is named, with its package"
