#!/usr/bin/python3
"""Makes the browser build's font: the Japanese face of Noto Sans CJK cut
down to the characters the game can show. The browser has no system fonts
to read, and the whole face is about 16 MB.

The characters come from the game's own files (the scenes, prefabs and
clips, and every source file, whose string literals hold the texts made in
code), so a new text cannot miss a glyph; printable ASCII is always kept
for numbers and names made at run time.

usage: web-font.py REPO_ROOT OUT.otf
"""
import pathlib
import sys

from fontTools import subset

FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
FACE = 0  # Noto Sans CJK JP within the collection
TEXTS = ["assets/**/*.json", "game/**/*.cpp", "game/**/*.h", "engine/**/*.cpp", "engine/**/*.h",
         "app/*.cpp"]


def characters(root):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for pattern in TEXTS:
        for path in sorted(root.glob(pattern)):
            chars.update(c for c in path.read_text(encoding="utf-8") if c.isprintable())
    # The ideographic space and the replacement mark, for text the font lacks.
    chars.update("\u3000\ufffd")
    return "".join(sorted(chars))


def main():
    root, out = pathlib.Path(sys.argv[1]), sys.argv[2]
    text = characters(root)
    options = subset.Options()
    options.font_number = FACE
    options.layout_features = ["*"]  # vertical forms and the like stay
    options.hinting = False  # drawn into a glyph atlas, not snapped to pixels
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = subset.load_font(FONT, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    subset.save_font(font, out, options)
    print(f"web-font: {len(text)} characters, {pathlib.Path(out).stat().st_size} bytes")


if __name__ == "__main__":
    main()
