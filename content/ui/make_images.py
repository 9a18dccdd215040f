#!/usr/bin/env python3
"""Draws the UI's stock pictures (white square, disc, ring, lock icon, crosshair) as PNG files next to this
script, in images/. Standard library only; run it again after changing a shape."""

import math
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) bytes 0..255, with y = 0 the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def coverage(inside, x, y, samples=4):
    """Fraction of the pixel (x, y) for which inside(px, py) holds, by supersampling."""
    hits = 0
    for sy in range(samples):
        for sx in range(samples):
            if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                hits += 1
    return hits / (samples * samples)


def white(alpha):
    return (255, 255, 255, round(255 * alpha))


def disc(size):
    r = size / 2
    return lambda x, y: white(coverage(lambda px, py: math.hypot(px - r, py - r) <= r - 0.5, x, y))


def ring(size, thickness):
    r = size / 2

    def inside(px, py):
        d = math.hypot(px - r, py - r)
        return r - 0.5 - thickness <= d <= r - 0.5

    return lambda x, y: white(coverage(inside, x, y))


def lock(size):
    s = size / 64  # drawn on a 64-unit grid

    def inside(px, py):
        u, v = px / s, py / s
        body = 14 <= u <= 50 and 28 <= v <= 58
        keyhole = math.hypot(u - 32, v - 40) <= 4 or (30 <= u <= 34 and 40 <= v <= 50)
        shackle_distance = math.hypot(u - 32, v - 28)
        shackle = (12 <= shackle_distance <= 18 and v <= 28) or (
            (14 <= u <= 20 or 44 <= u <= 50) and 26 <= v <= 30)
        return (body and not keyhole) or shackle

    return lambda x, y: white(coverage(inside, x, y))


def crosshair(size):
    """Four ticks pointing at the centre; drawn larger, the gap between them opens."""
    s = size / 64  # drawn on a 64-unit grid

    def inside(px, py):
        u, v = px / s - 32, py / s - 32
        along, across = max(abs(u), abs(v)), min(abs(u), abs(v))
        return 16 <= along <= 31 and across <= 1.6

    return lambda x, y: white(coverage(inside, x, y))


def main():
    images = HERE / "images"
    images.mkdir(exist_ok=True)
    write_png(images / "white.png", 4, 4, lambda x, y: white(1))
    write_png(images / "disc.png", 64, 64, disc(64))
    write_png(images / "ring.png", 64, 64, ring(64, 6))
    write_png(images / "lock.png", 64, 64, lock(64))
    write_png(images / "crosshair.png", 64, 64, crosshair(64))


if __name__ == "__main__":
    main()
