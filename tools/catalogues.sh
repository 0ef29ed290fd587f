#!/usr/bin/env bash
# The game's translations, in GNU gettext's form under po/: the template po/tickrow.pot is
# made from the code (every text a screen names through Tr or TrCount, with the comment
# "TRANSLATORS:" above it), the desktop entry, the AppStream metainfo and the web app
# manifest (tools/manifest.py); each language of po/LINGUAS has its catalogue po/CODE.po.
#   tools/catalogues.sh update   makes the template again and merges it into every catalogue
#                                (a changed text comes out fuzzy, for its translator to see)
#   tools/catalogues.sh check    fails unless the committed template is the one the code
#                                makes and every catalogue is whole: msgfmt --check passes,
#                                with every text translated and none fuzzy
set -euo pipefail
cd "$(dirname "$0")/.."

# The template, made from the sources into $1, without the date of its making, so that the
# same code always makes the same bytes; each text names the files it is in but not the line,
# so that only a change of the texts themselves calls for a new template.
make_template() {
  local out=$1 its=/usr/share/gettext/its/metainfo.its
  local sources
  mapfile -t sources < <(find app engine screens state ads houseads backends \
                           \( -name '*.cpp' -o -name '*.h' \) | LC_ALL=C sort)
  xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Tr:1,1t \
    --keyword=Tr:1c,2,2t --keyword=TrCount:1,2,3t --keyword=TrLater --add-comments=TRANSLATORS: \
    --force-po --no-wrap --add-location=file \
    -o "$out" "${sources[@]}"
  xgettext --join-existing --language=Desktop --add-comments=TRANSLATORS: --no-wrap --add-location=file \
    -o "$out" packaging/io.github.tickrow.Tickrow.desktop
  xgettext --join-existing --its="$its" --add-comments=TRANSLATORS: --no-wrap --add-location=file \
    -o "$out" packaging/io.github.tickrow.Tickrow.metainfo.xml.in
  python3 tools/manifest.py --template-texts app/web/manifest.webmanifest >"$out.manifest"
  msgcat --use-first --no-wrap --add-location=file -o "$out" "$out" "$out.manifest"
  rm "$out.manifest"
  local body
  body=$(sed -e '1,4d' -e '/^"POT-Creation-Date: /d' \
           -e 's/^"Project-Id-Version: PACKAGE VERSION/"Project-Id-Version: Tickrow/' \
           -e "s|^\"Report-Msgid-Bugs-To: |&$(bugs_address)|" "$out")
  {
    echo "# The texts of Tickrow, for its translators: made from the code by tools/catalogues.sh."
    echo "# Copyright (C) 2026 The Tickrow developers; under the MIT licence, as the game is."
    printf '%s\n' "$body"
  } >"$out"
}

# Where translators report a wrong source text: the project's bug tracker.
bugs_address() {
  sed -n 's/^set(TICKROW_HOMEPAGE \([^ ]*\) .*/\1\/issues/p' packaging/CMakeLists.txt
}

languages() {
  grep -v '^#' po/LINGUAS
}

case "${1:-}" in
  update)
    make_template po/tickrow.pot
    for language in $(languages); do
      if [ -f "po/$language.po" ]; then
        msgmerge --quiet --update --backup=none --no-wrap --add-location=file "po/$language.po" po/tickrow.pot
      else
        # A new language starts with every text still to translate, and its plural rule.
        msginit --no-translator --no-wrap --locale="$language.UTF-8" -i po/tickrow.pot \
          -o "po/$language.po"
      fi
    done
    ;;
  check)
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    make_template "$scratch/tickrow.pot"
    if ! diff -u po/tickrow.pot "$scratch/tickrow.pot"; then
      echo "po/tickrow.pot is not the template the code makes: run tools/catalogues.sh update" >&2
      exit 1
    fi
    failed=0
    for language in $(languages); do
      # msgcmp: every text of the template is in the catalogue, translated.
      if ! msgcmp "po/$language.po" po/tickrow.pot ||
         ! statistics=$(msgfmt --check --statistics -o /dev/null "po/$language.po" 2>&1); then
        echo "$language: the catalogue is not whole" >&2
        failed=1
        continue
      fi
      echo "$language: $statistics"
      if [[ "$statistics" == *fuzzy* || "$statistics" == *untranslated* ]]; then
        echo "$language: every text must be translated, and none fuzzy" >&2
        failed=1
      fi
    done
    exit "$failed"
    ;;
  *)
    echo "usage: $0 update|check" >&2
    exit 2
    ;;
esac
