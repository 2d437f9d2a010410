#!/usr/bin/env python3
"""Finishes the web build's static folder: website.py SITE

Draws the home-screen icons (icon-192.png, icon-512.png), and writes the build's version
(a hash over every file) and file list into the service worker (sw.js), so that a new
build replaces the cached one on the players' phones.
"""
import hashlib
import json
import pathlib
import struct
import sys
import zlib

BACKGROUND = (0x1B, 0x24, 0x33)
ROAD = (0x4A, 0x50, 0x5C)
KERB_RED = (0xD8, 0x3A, 0x2E)
WHITE = (0xF4, 0xF4, 0xF0)
CAR = (0xF2, 0xB6, 0x32)
WINDOW = (0x22, 0x2A, 0x38)


def icon_pixel(u: float, v: float):
    """The icon's colour at (u, v) in [0, 1]², v down: a road running into the distance
    with a kerb each side and the player's yellow car on it. Everything stands inside the
    middle 80 %, the part a maskable icon always shows."""
    # The road narrows towards the top (a simple perspective).
    t = (v - 0.12) / 0.76
    if 0.0 <= t <= 1.0:
        half = 0.09 + 0.27 * t
        dx = abs(u - 0.5)
        if dx <= half:
            if dx >= half * 0.86:  # kerbs: red and white blocks
                return KERB_RED if int(t * 9) % 2 == 0 else WHITE
            if dx < half * 0.035 + 0.006 and int(t * 7) % 2 == 1:
                return WHITE  # the centre line
            # The car: a rounded box near the bottom, with a windscreen.
            cu, cv, w, h, r = 0.5, 0.70, 0.15, 0.22, 0.05
            qx, qy = max(abs(u - cu) - (w - r), 0.0), max(abs(v - cv) - (h - r), 0.0)
            if qx * qx + qy * qy <= r * r:
                if abs(u - cu) < w * 0.72 and cv - h * 0.62 < v < cv - h * 0.12:
                    return WINDOW
                return CAR
            return ROAD
    return BACKGROUND


def png(width: int, height: int, rows) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(
            ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw_icon(size: int) -> bytes:
    samples = 3  # per axis, for smooth edges
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    c = icon_pixel((x + (sx + 0.5) / samples) / size,
                                   (y + (sy + 0.5) / samples) / size)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            row += [a // (samples * samples) for a in acc]
        rows.append(row)
    return png(size, size, rows)


def main() -> int:
    if len(sys.argv) != 2:
        print("usage: website.py SITE", file=sys.stderr)
        return 2
    site = pathlib.Path(sys.argv[1])
    for size in (192, 512):
        (site / f"icon-{size}.png").write_bytes(draw_icon(size))
    worker = site / "sw.js"
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    text = worker.read_text(encoding="utf-8")
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", ", ".join(json.dumps(name) for name in files))
    worker.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
