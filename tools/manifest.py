#!/usr/bin/env python3
"""The browser's web app manifest in the players' languages.

With --template-texts, prints the manifest's texts (its name, short name and description) as
entries of a gettext template, for tools/catalogues.sh to add to po/tickrow.pot. Otherwise
writes the manifest of one language: the same manifest with those texts as the language's
compiled catalogue translates them, and the language's code and direction.
"""
import argparse
import gettext
import json

TEXTS = {
    "name": "the game's name, as an installed web app shows it",
    "short_name": "the game's name under its icon on a phone's home screen: a few letters",
    "description": "what the game is, where the browser offers to install it",
}
RIGHT_TO_LEFT = {"ar", "he", "fa", "ur", "ps", "yi", "dv", "ckb", "sd", "ug"}


def quoted(text):
    return json.dumps(text, ensure_ascii=False)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("manifest", help="the game's manifest, in English")
    parser.add_argument("--template-texts", action="store_true")
    parser.add_argument("--language", help="the language's code, as in po/LINGUAS")
    parser.add_argument("--catalogue", help="the language's compiled catalogue (.mo)")
    parser.add_argument("--output")
    arguments = parser.parse_args()
    with open(arguments.manifest, encoding="utf-8") as file:
        manifest = json.load(file)

    if arguments.template_texts:
        # A text that stands in two places (the name and the short name) is one entry.
        comments = {}
        for key, comment in TEXTS.items():
            comments.setdefault(manifest[key], []).append(comment)
        for text, about in comments.items():
            print(f"#. TRANSLATORS: {'; '.join(about)}.")
            print(f"#: {arguments.manifest}")
            print(f"msgid {quoted(text)}")
            print('msgstr ""')
            print()
        return

    with open(arguments.catalogue, "rb") as file:
        catalogue = gettext.GNUTranslations(file)
    translated = {"lang": arguments.language.replace("_", "-"),
                  "dir": "rtl" if arguments.language.split("_")[0] in RIGHT_TO_LEFT else "ltr"}
    for key, value in manifest.items():
        translated[key] = catalogue.gettext(value) if key in TEXTS else value
    with open(arguments.output, "w", encoding="utf-8") as file:
        json.dump(translated, file, ensure_ascii=False, indent=2)
        file.write("\n")


if __name__ == "__main__":
    main()
