#!/usr/bin/env python3
"""Writes the web build's fonts into DIR: webfonts.py DIR

The phone downloads every byte of its fonts, so each DejaVu face is cut down to the
characters the game's font atlases bake (platform/render/Font.cpp's charset). Without
fontTools the whole files are copied.
"""
import pathlib
import shutil
import sys

DEJAVU = pathlib.Path("/usr/share/fonts/truetype/dejavu")
FACES = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"]
# Keep in step with Charset() in src/platform/render/Font.cpp.
CODEPOINTS = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) +
              [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
               0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2715, 0x221E, 0x2212])


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: webfonts.py DIR", file=sys.stderr)
        return 2
    out = pathlib.Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    try:
        import logging
        from fontTools import subset
        logging.getLogger("fontTools").setLevel(logging.ERROR)  # dropped tables are expected
    except ImportError:
        subset = None
    for face in FACES:
        source, target = DEJAVU / face, out / face
        if not source.is_file():
            print(f"webfonts: {source} is missing (Debian package fonts-dejavu-core)",
                  file=sys.stderr)
            return 1
        if subset is None:
            shutil.copyfile(source, target)
            continue
        options = subset.Options()
        options.layout_features = ["kern"]
        options.hinting = False
        options.desubroutinize = True
        font = subset.load_font(str(source), options)
        cutter = subset.Subsetter(options)
        cutter.populate(unicodes=CODEPOINTS)
        cutter.subset(font)
        subset.save_font(font, str(target), options)
    return 0


if __name__ == "__main__":
    sys.exit(main())
