#!/usr/bin/env python3
"""Writes engine/UnicodeTable.inc, the properties of characters that the game's text code
needs, from Debian's Unicode data (the package unicode-data):

  - the grapheme cluster break property (auxiliary/GraphemeBreakProperty.txt),
  - Extended_Pictographic (emoji/emoji-data.txt),
  - the Indic conjunct break property, made as Unicode 15.1 makes it: Linker for the viramas
    and Consonant for the consonants of the six scripts whose conjuncts form a cluster, Extend
    for the other combining marks (IndicSyllabicCategory.txt, Scripts.txt, UnicodeData.txt),
  - what the line breaking of text without spaces needs (LineBreak.txt): the ideographs, kana
    and Hangul syllables between which a line may break, the closing punctuation no line
    starts with and the opening punctuation no line ends with,
  - the direction a character is written in (extracted/DerivedBidiClass.txt): left to right,
    right to left (Hebrew, Arabic and their kin), or a digit,
  - and, apart, the script of the characters a font must join or set together, or write right
    to left, as their ISO 15924 code, and of those of no script of their own (Scripts.txt).

The table is committed, so that building needs none of this data.

  tools/make_unicode_table.py             write the table
  tools/make_unicode_table.py --check     fail when the committed table differs
  --data DIR                              the Unicode data (default /usr/share/unicode)
"""

import argparse
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "engine" / "UnicodeTable.inc"

# The values as engine/Utf8.cpp reads them: the break property in the low four bits, then one
# bit for Extended_Pictographic, two for the Indic conjunct break, two for the line breaking
# and two for the direction.
BREAKS = ["Other", "CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator", "Prepend",
          "SpacingMark", "L", "V", "T", "LV", "LVT"]
PICTOGRAPHIC = 1 << 4
CONJUNCT = {"Consonant": 1 << 5, "Linker": 2 << 5, "Extend": 3 << 5}
CONJUNCT_SCRIPTS = {"Bengali", "Devanagari", "Gujarati", "Malayalam", "Oriya", "Telugu"}
LINE_BREAKS = {**{name: 1 << 7 for name in ("ID", "H2", "H3", "CJ")},
               **{name: 2 << 7 for name in ("CL", "CP", "EX", "IS", "NS")},
               "OP": 3 << 7}
DIRECTIONS = {"L": 1 << 9, "R": 2 << 9, "AL": 2 << 9, "EN": 3 << 9, "AN": 3 << 9}
# The scripts whose letters a shaper joins, reorders or sets together, by Scripts.txt's name.
SCRIPTS = {"Arabic": "Arab", "Hebrew": "Hebr", "Syriac": "Syrc", "Thaana": "Thaa", "Nko": "Nkoo",
           "Devanagari": "Deva", "Bengali": "Beng", "Gurmukhi": "Guru", "Gujarati": "Gujr",
           "Oriya": "Orya", "Tamil": "Taml", "Telugu": "Telu", "Kannada": "Knda",
           "Malayalam": "Mlym", "Sinhala": "Sinh", "Thai": "Thai", "Lao": "Laoo",
           "Tibetan": "Tibt", "Myanmar": "Mymr", "Khmer": "Khmr", "Hangul": "Hang",
           # Characters of no script of their own, which go with the letters around them.
           "Common": "Zyyy", "Inherited": "Zinh"}
SCRIPT_SHIFT = 5
LAST = 0x10FFFF
SHIFT = 11  # the first code point of a run stands above its properties


def entries(path):
    """(first, last, fields) for each line of a Unicode data file."""
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        fields = [f.strip() for f in line.split(";")]
        span = fields[0].split("..")
        first = int(span[0], 16)
        yield first, int(span[-1], 16), fields[1:]


def version(path):
    match = re.search(r"-(\d+\.\d+\.\d+)\.txt", path.read_text(encoding="utf-8").splitlines()[0])
    if not match:
        sys.exit(f"{path}: no version on its first line")
    return match.group(1)


def build(data):
    breaks_file = data / "auxiliary" / "GraphemeBreakProperty.txt"
    value = [0] * (LAST + 1)
    breaks = {}
    for first, last, (name, *_) in entries(breaks_file):
        for c in range(first, last + 1):
            breaks[c] = name
            value[c] |= BREAKS.index(name)
    for first, last, (name, *_) in entries(data / "emoji" / "emoji-data.txt"):
        if name == "Extended_Pictographic":
            for c in range(first, last + 1):
                value[c] |= PICTOGRAPHIC

    scripts = {}
    for first, last, (name, *_) in entries(data / "Scripts.txt"):
        if name in CONJUNCT_SCRIPTS:
            for c in range(first, last + 1):
                scripts[c] = name
    combining = set()
    for line in (data / "UnicodeData.txt").read_text(encoding="utf-8").splitlines():
        fields = line.split(";")
        if fields[3] != "0":
            combining.add(int(fields[0], 16))
    conjunct = {}
    for first, last, (category, *_) in entries(data / "IndicSyllabicCategory.txt"):
        if category in ("Virama", "Consonant"):
            for c in range(first, last + 1):
                if c in scripts:
                    conjunct[c] = "Linker" if category == "Virama" else "Consonant"
    for c, name in breaks.items():
        if c in conjunct:
            continue
        if name == "ZWJ" or (name == "Extend" and c in combining):
            conjunct[c] = "Extend"
    for c, name in conjunct.items():
        value[c] |= CONJUNCT[name]

    for first, last, (name, *_) in entries(data / "LineBreak.txt"):
        for c in range(first, last + 1):
            value[c] |= LINE_BREAKS.get(name, 0)
    for first, last, (name, *_) in entries(data / "extracted" / "DerivedBidiClass.txt"):
        for c in range(first, last + 1):
            value[c] |= DIRECTIONS.get(name, 0)

    script = [0] * (LAST + 1)
    tags = list(SCRIPTS)
    for first, last, (name, *_) in entries(data / "Scripts.txt"):
        if name in SCRIPTS:
            for c in range(first, last + 1):
                script[c] = 1 + tags.index(name)
    return version(breaks_file), runs_of(value), runs_of(script)


def runs_of(values):
    runs = []
    for c, v in enumerate(values):
        if not runs or runs[-1][1] != v:
            runs.append((c, v))
    return runs


def compact(name, runs, shift):
    """The runs in their compact form, which engine/Utf8.cpp expands once, when first used: the
    distinct values, then for each run the distance from the first character of the run before
    in 7-bit groups (the lowest first, the high bit set on all but the last), then for each
    run the index of its value. Most distances fit a byte and a few dozen values recur, so the
    table is half the size of one word a run, and a third of it compressed."""
    values = sorted({v for _, v in runs})
    assert len(values) <= 256
    distances = []
    before = 0
    for first, _ in runs:
        distance = first - before
        before = first
        while distance >= 0x80:
            distances.append(0x80 | (distance & 0x7F))
            distance >>= 7
        distances.append(distance)
    indices = [values.index(v) for _, v in runs]
    return [
        f"constexpr std::uint32_t k{name}Shift = {shift};",
        f"constexpr std::uint16_t k{name}Values[] = {{",
        *rows(values, 12, "0x{:03X}"),
        "};",
        f"constexpr unsigned char k{name}Distances[] = {{",
        *rows(distances, 16, "0x{:02X}"),
        "};",
        f"constexpr unsigned char k{name}Indices[{len(runs)}] = {{",
        *rows(indices, 24, "{}"),
        "};",
    ]


def rows(numbers, per_row, form):
    made = [form.format(n) + "," for n in numbers]
    return ["    " + " ".join(made[i:i + per_row]) for i in range(0, len(made), per_row)]


def render(unicode_version, runs, scripts):
    lines = [
        f"// Made by tools/make_unicode_table.py from Unicode {unicode_version}'s data: do not edit.",
        "// Runs of characters with the same properties, in a compact form (see compact() in the",
        "// generator), which engine/Utf8.cpp expands into each run's first character, shifted left",
        "// by the shift, over its properties.",
    ]
    lines += compact("Property", runs, SHIFT)
    lines += [
        "// The same for the scripts: each run's value indexes kScriptTags, 0 for any other.",
        "constexpr const char* kScriptTags[] = {\"\", "
        + ", ".join(f'"{tag}"' for tag in SCRIPTS.values()) + "};",
    ]
    lines += compact("Script", scripts, SCRIPT_SHIFT)
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--data", type=pathlib.Path, default=pathlib.Path("/usr/share/unicode"))
    args = parser.parse_args()
    made = render(*build(args.data))
    if args.check:
        if not TABLE.exists() or TABLE.read_text(encoding="utf-8") != made:
            sys.exit(f"{TABLE.relative_to(ROOT)} differs from what {args.data} makes: run "
                     "tools/make_unicode_table.py")
        print(f"{TABLE.relative_to(ROOT)} matches {args.data}")
        return
    TABLE.write_text(made, encoding="utf-8")
    print(f"wrote {TABLE.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
