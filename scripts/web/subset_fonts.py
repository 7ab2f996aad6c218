#!/usr/bin/python3
"""Cuts the game's fonts down to the characters the browser build can show: every character
of the language records (assets/LanguageData/*.json) and printable ASCII (numbers, the
developer panel). Each face of a .ttc collection is kept, cut the same way, so the regional
glyph forms stay. The cut fonts keep the time stamps of Debian's, so the same sources give the
same bytes (and players download nothing new when nothing changed). Needs Debian's
python3-fonttools.

    subset_fonts.py ASSETS_DIR OUT_DIR FONT...
"""
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont


def strings(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings(v)
    elif isinstance(value, list):
        for v in value:
            yield from strings(v)


def characters(assets):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    folder = os.path.join(assets, "LanguageData")
    for name in sorted(os.listdir(folder)):
        if name.endswith(".json"):
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                for s in strings(json.load(f)):
                    chars.update(s)
    return "".join(sorted(chars))


def cut(font, text):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    s = subset.Subsetter(options)
    s.populate(text=text)
    s.subset(font)


def main():
    assets, out = sys.argv[1], sys.argv[2]
    text = characters(assets)
    os.makedirs(out, exist_ok=True)
    for path in sys.argv[3:]:
        target = os.path.join(out, os.path.basename(path))
        if path.endswith(".ttc"):
            collection = TTCollection(path, recalcTimestamp=False)
            for font in collection.fonts:
                cut(font, text)
            collection.save(target)
        else:
            font = TTFont(path, recalcTimestamp=False)
            cut(font, text)
            font.save(target)
        print(f"{os.path.basename(path)}: {os.path.getsize(path)} -> {os.path.getsize(target)} bytes")
    print(f"{len(text)} characters")


if __name__ == "__main__":
    main()
