#!/usr/bin/env python3
"""Cuts the game's fonts down to the characters its content shows.

Reads every text of the content folder (the JSON files' strings, the language files' keys and
texts, the plain text lists), adds what the game writes by itself (printable ASCII for numbers,
times and names; the Arabic presentation forms and Arabic-Indic digits that shaping produces), and
writes, for each face, a font holding only those glyphs into the output folder. Prints each
output's size and writes them to sizes.txt beside the fonts.

usage: font_subset.py --content DIR --out DIR
"""
import argparse
import json
import os
import re
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

# The faces the game draws with, in fallback order: (source file, face in a collection, output).
FACES = [
    ("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0, "NotoSans-Regular.ttf"),
    ("/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0, "NotoSansArabic-Regular.ttf"),
    # The Simplified Chinese face of the collection; it also holds the Japanese kana.
    ("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2, "NotoSansCJKsc-Regular.otf"),
]

# What the game writes without it standing in the content.
ALWAYS = set(range(0x20, 0x7F))  # digits, times, percentages, names typed in code
ALWAYS |= set(range(0x0660, 0x066A))  # Arabic-Indic digits (shaping turns 0-9 into them)
ALWAYS |= set(range(0xFE70, 0xFEFD))  # Arabic presentation forms B (joined letters, lam-alef)
ALWAYS |= {0x2026, 0x00D7, 0x00A0}  # ellipsis, multiplication sign, no-break space


def strings_of(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings_of(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings_of(v)


def without_comments(text):
    # Line comments outside strings, as the content's JSON allows.
    out, in_string, escaped, i = [], False, False, 0
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = len(text) if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def content_characters(root):
    chars = set()
    for folder, _, files in os.walk(root):
        for name in files:
            path = os.path.join(folder, name)
            if name.endswith(".json"):
                try:
                    doc = json.loads(without_comments(open(path, encoding="utf-8").read()))
                except ValueError as error:
                    sys.exit("font_subset: %s: %s" % (path, error))
                for s in strings_of(doc):
                    chars.update(ord(c) for c in s)
            elif name.endswith(".xml") or name.endswith(".txt"):
                text = open(path, encoding="utf-8").read()
                # Character references of the XML files count too.
                text = re.sub(r"&#x([0-9a-fA-F]+);", lambda m: chr(int(m.group(1), 16)), text)
                text = re.sub(r"&#([0-9]+);", lambda m: chr(int(m.group(1))), text)
                chars.update(ord(c) for c in text)
    return {c for c in chars if c >= 0x20}


def assigned(c):
    return unicodedata.category(chr(c)) != "Cn"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--content", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    wanted = {c for c in content_characters(args.content) | ALWAYS if assigned(c)}
    os.makedirs(args.out, exist_ok=True)
    lines = []
    covered = set()
    for source, index, output in FACES:
        font = TTFont(source, fontNumber=index, lazy=True)
        cmap = font.getBestCmap()
        mine = sorted(c for c in wanted if c in cmap and c not in covered)
        covered.update(mine)
        options = subset.Options()
        options.layout_features = []  # the game shapes before drawing; no substitution tables
        options.drop_tables += ["GSUB", "GPOS", "GDEF", "BASE", "JSTF", "MATH", "DSIG"]
        options.hinting = False
        options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # copyright, names and version; the licence stays in the package
        options.notdef_outline = True
        options.font_number = index
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=mine)
        full = TTFont(source, fontNumber=index)
        subsetter.subset(full)
        path = os.path.join(args.out, output)
        full.save(path)
        size = os.path.getsize(path)
        lines.append("%s %d %d" % (output, size, len(mine)))
        print("font_subset: %s: %d glyphs for characters, %d bytes" % (output, len(mine), size))
    missing = sorted(wanted - covered)
    if missing:
        sys.exit("font_subset: no face has " + ", ".join("U+%04X" % c for c in missing))
    open(os.path.join(args.out, "sizes.txt"), "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
