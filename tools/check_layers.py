#!/usr/bin/env python3
"""Fails when a source folder includes a folder above it.

The game's folders stack one way (the same order as the libraries in CMakeLists.txt);
a folder may include only itself and the folders below it. Folders on one level
(tutorial, effects, analytics, autoplay) do not include each other.
"""
import pathlib
import re
import sys

# Lowest first; names on one line share a level.
LEVELS = [
    ["platform"], ["core"], ["progress"], ["race"], ["player"], ["ai"], ["pitstop"],
    ["garage"], ["scenes"], ["tutorial", "effects", "analytics", "autoplay"], ["game"],
]
RANK = {name: i for i, level in enumerate(LEVELS) for name in level}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/')


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in RANK:
            faults.append(f"{path}: folder '{folder}' has no place in the layering")
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) == folder or m.group(1) not in RANK:
                continue
            if RANK[m.group(1)] >= RANK[folder]:
                faults.append(f"{path}:{n}: '{folder}' includes '{m.group(1)}', which is not below it")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
