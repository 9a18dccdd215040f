#!/usr/bin/env python3
"""Paints the levels' surface textures: tileable RGB pictures, one palette per level.

Every picture is made of periodic noise (value noise and cells on lattices that wrap at the
picture's edge), so each one tiles without a seam. The yard has grass, packed earth, planks,
painted sheet metal and concrete; the quarry layered sandstone, cut stone, gravel, rusted iron
and timber; the foundry dark brick, oily concrete, riveted steel plates, hazard stripes and
glowing slag. Standard library only; every run gives the same pixels. Usage:

    tools/leveltextures/leveltextures.py [--out content/data/levels/textures] [--list]
                                         [--check] [NAME ...]

--check paints the pictures again and compares them with the files in --out, pixel for pixel,
without writing anything; it exits 1 naming each picture that differs or is missing.
"""

import argparse
import math
import os
import struct
import sys
import zlib

SIZE = 256  # pixels per side of every picture


# ---- periodic noise --------------------------------------------------------------------------


def hash01(x, y, seed):
    """A fixed pseudo-random number in [0, 1) for a lattice point."""
    h = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    h ^= h >> 16
    return h / 4294967296.0


def smooth(t):
    return t * t * (3.0 - 2.0 * t)


def axis_weights(cells):
    """For each pixel along an axis: the two lattice columns around it and the blend between."""
    weights = []
    for pixel in range(SIZE):
        position = pixel * cells / SIZE
        low = int(position)
        weights.append((low % cells, (low + 1) % cells, smooth(position - low)))
    return weights


def value_noise(cells_x, cells_y, seed):
    """Smooth noise in [0, 1] with `cells_x` by `cells_y` lattice cells across the picture."""
    lattice = [[hash01(i, j, seed) for i in range(cells_x)] for j in range(cells_y)]
    across = axis_weights(cells_x)
    out = []
    for low, high, ty in axis_weights(cells_y):
        row0, row1 = lattice[low], lattice[high]
        for left, right, tx in across:
            a = row0[left] + (row0[right] - row0[left]) * tx
            b = row1[left] + (row1[right] - row1[left]) * tx
            out.append(a + (b - a) * ty)
    return out


def fbm(cells_x, cells_y, octaves, seed, gain=0.5):
    """Octaves of value noise, each twice as fine and `gain` as strong, scaled to [0, 1]."""
    total = [0.0] * (SIZE * SIZE)
    weight, norm = 1.0, 0.0
    for octave in range(octaves):
        layer = value_noise(cells_x << octave, cells_y << octave, seed + octave * 7919)
        total = [t + v * weight for t, v in zip(total, layer)]
        norm += weight
        weight *= gain
    return [t / norm for t in total]


def sample(field, x, y):
    """Bilinear read of a SIZE x SIZE field at a pixel position, wrapping at the edges."""
    x0, y0 = int(math.floor(x)), int(math.floor(y))
    tx, ty = x - x0, y - y0
    x0, y0 = x0 % SIZE, y0 % SIZE
    x1, y1 = (x0 + 1) % SIZE, (y0 + 1) % SIZE
    a = field[y0 * SIZE + x0] + (field[y0 * SIZE + x1] - field[y0 * SIZE + x0]) * tx
    b = field[y1 * SIZE + x0] + (field[y1 * SIZE + x1] - field[y1 * SIZE + x0]) * tx
    return a + (b - a) * ty


def cells(count, seed, jitter=0.9):
    """Cellular noise on a `count` x `count` grid of jittered points that wraps at the edges.
    For each pixel: distance to the nearest point and to the second nearest (in cell widths),
    and the nearest point's id."""
    points = {}
    for j in range(count):
        for i in range(count):
            points[(i, j)] = (
                i + 0.5 + (hash01(i, j, seed) - 0.5) * jitter,
                j + 0.5 + (hash01(i, j, seed + 1) - 0.5) * jitter,
            )
    nearest, second, ids = [], [], []
    scale = count / SIZE
    for y in range(SIZE):
        py = (y + 0.5) * scale
        cy = int(py)
        for x in range(SIZE):
            px = (x + 0.5) * scale
            cx = int(px)
            best, next_best, best_id = 9.0, 9.0, 0
            for dj in (-1, 0, 1):
                for di in (-1, 0, 1):
                    i, j = cx + di, cy + dj
                    qx, qy = points[(i % count, j % count)]
                    qx += i - i % count
                    qy += j - j % count
                    d = math.hypot(qx - px, qy - py)
                    if d < best:
                        best, next_best, best_id = d, best, (i % count) + (j % count) * count
                    elif d < next_best:
                        next_best = d
            nearest.append(best)
            second.append(next_best)
            ids.append(best_id)
    return nearest, second, ids


# ---- colour helpers --------------------------------------------------------------------------


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def scale(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def step_between(edge0, edge1, v):
    return smooth(clamp01((v - edge0) / (edge1 - edge0)))


def hex_colour(text):
    return tuple(int(text[i : i + 2], 16) / 255.0 for i in (1, 3, 5))


# ---- the pictures ----------------------------------------------------------------------------


def grass():
    base = fbm(4, 4, 5, 11)
    blades = fbm(48, 48, 2, 12)
    dry = fbm(3, 3, 3, 13)
    clover = cells(24, 14)[0]
    dark, light, straw = hex_colour("#2f4a1c"), hex_colour("#6b8a34"), hex_colour("#8f8a4a")
    out = []
    for i in range(SIZE * SIZE):
        c = mix(dark, light, clamp01(base[i] * 1.3 - 0.15))
        c = mix(c, straw, step_between(0.58, 0.75, dry[i]) * 0.6)
        c = scale(c, 0.72 + blades[i] * 0.55)
        if clover[i] < 0.12:
            c = scale(c, 0.8)
        out.append(c)
    return out


def earth():
    base = fbm(4, 4, 5, 21)
    grit = value_noise(128, 128, 22)
    near, far, ids = cells(20, 23)
    dark, light = hex_colour("#5a4330"), hex_colour("#8a6e4e")
    out = []
    for i in range(SIZE * SIZE):
        c = mix(dark, light, base[i])
        c = scale(c, 0.85 + grit[i] * 0.3)
        size = 0.18 + hash01(ids[i], 0, 24) * 0.16
        if near[i] < size and hash01(ids[i], 1, 24) < 0.55:
            stone = mix(hex_colour("#7d7568"), hex_colour("#a39a88"), hash01(ids[i], 2, 24))
            c = scale(stone, 1.0 - near[i] / size * 0.35)
        elif near[i] < size + 0.06 and hash01(ids[i], 1, 24) < 0.55:
            c = scale(c, 0.7)
        out.append(c)
    return out


def planks(seed, dark, light, boards, weathered):
    """Horizontal boards, `boards` to a picture, with grain, gaps, butt joints and nails."""
    grain = fbm(2, 48, 3, seed)
    streaks = fbm(1, 96, 2, seed + 1)
    wear = fbm(2, 24, 3, seed + 2)
    height = SIZE // boards
    out = []
    for y in range(SIZE):
        board = y // height
        in_board = y % height
        joint = int(hash01(board, 0, seed + 3) * SIZE)
        tone = hash01(board, 1, seed + 3)
        for x in range(SIZE):
            i = y * SIZE + x
            local = (x - joint) % SIZE
            shade = 0.78 + grain[i] * 0.32 + (streaks[i] - 0.5) * 0.25 + (tone - 0.5) * 0.2
            c = scale(mix(dark, light, clamp01(grain[i] * 0.8 + tone * 0.4)), shade)
            c = mix(c, hex_colour("#8d8a84"), step_between(0.55, 0.8, wear[i]) * weathered)
            if in_board < 2 or local < 2:
                c = scale(c, 0.35)
            elif in_board == 2 or local == 2:
                c = scale(c, 0.8)
            for nail_x in (7, SIZE - 8):
                for nail_y in (height // 4, height - height // 4):
                    if (local - nail_x) ** 2 + (in_board - nail_y) ** 2 <= 3:
                        c = hex_colour("#3a3632")
            out.append(c)
    return out


def painted_sheet(seed, paint, rust_amount):
    """Corrugated sheet metal in `paint`, chipped to rust, with rust running down the ridges."""
    chips = fbm(8, 8, 4, seed)
    streaks = fbm(24, 2, 3, seed + 1)
    dirt = fbm(2, 2, 3, seed + 2)
    rust = hex_colour("#6e3a1e")
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            i = y * SIZE + x
            ridge = 0.5 + 0.5 * math.cos(x / SIZE * 2 * math.pi * 8)
            c = scale(paint, 0.72 + ridge * 0.36)
            run = step_between(0.6, 0.8, streaks[i]) * (0.4 + 0.6 * y / SIZE) * rust_amount
            c = mix(c, scale(rust, 0.8 + ridge * 0.3), run * 0.7)
            if chips[i] > 1.0 - 0.32 * rust_amount:
                c = scale(rust, 0.75 + ridge * 0.3)
            c = scale(c, 0.85 + dirt[i] * 0.25)
            out.append(c)
    return out


def concrete(seed, dark, light, slab, stains):
    """Poured concrete in slabs `slab` pixels square, with pores and dark stains."""
    base = fbm(4, 4, 5, seed)
    pores = value_noise(128, 128, seed + 1)
    blotch = fbm(3, 3, 4, seed + 2)
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            i = y * SIZE + x
            c = mix(dark, light, base[i])
            c = scale(c, 0.9 + pores[i] * 0.2)
            if pores[i] > 0.9:
                c = scale(c, 0.7)
            c = scale(c, 1.0 - step_between(0.5, 0.8, blotch[i]) * stains)
            if x % slab < 2 or y % slab < 2:
                c = scale(c, 0.55)
            out.append(c)
    return out


def blocks(seed, mortar, dark, light, rows, columns, chipped):
    """Bricks or blocks in a running bond, `rows` courses and `columns` units to a picture."""
    surface = fbm(8, 8, 4, seed)
    grit = value_noise(128, 128, seed + 1)
    tall, wide = SIZE // rows, SIZE // columns
    out = []
    for y in range(SIZE):
        course = y // tall
        offset = (wide // 2) * (course % 2)
        for x in range(SIZE):
            i = y * SIZE + x
            unit = ((x + offset) % SIZE) // wide
            in_x, in_y = (x + offset) % wide, y % tall
            edge = min(in_x, wide - 1 - in_x, in_y, tall - 1 - in_y)
            tone = hash01(unit, course, seed + 2)
            c = mix(dark, light, clamp01(tone * 0.7 + surface[i] * 0.5))
            c = scale(c, 0.85 + grit[i] * 0.3)
            ragged = 2 + chipped * surface[i] * 3
            if edge < ragged:
                c = scale(mortar, 0.85 + grit[i] * 0.3)
            elif edge < ragged + 1.5:
                c = scale(c, 0.75)
            out.append(c)
    return out


def sandstone():
    """Cliff rock in horizontal beds of ochre, rust and cream, bent by a slow warp."""
    warp = fbm(2, 2, 3, 41)
    grain = fbm(32, 8, 3, 42)
    weathering = fbm(4, 2, 4, 43)
    beds = [hex_colour(h) for h in ("#b98a64", "#d9b48a", "#a4714f", "#e6cfa8", "#c29570", "#b07d5a")]
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            i = y * SIZE + x
            height = (y + (warp[i] - 0.5) * 40) / SIZE * len(beds) * 2
            layer = int(math.floor(height))
            blend = height - layer
            lower = beds[layer % len(beds)]
            upper = beds[(layer + 1) % len(beds)]
            c = mix(lower, upper, step_between(0.75, 0.95, blend))
            c = scale(c, 0.8 + grain[i] * 0.35)
            if blend < 0.06:
                c = scale(c, 0.75)
            c = scale(c, 1.0 - step_between(0.55, 0.8, weathering[i]) * 0.3)
            out.append(c)
    return out


def cut_stone():
    """Sawn sandstone blocks, pale, with saw marks across them."""
    beds = blocks(51, hex_colour("#7a5a3e"), hex_colour("#c49466"), hex_colour("#e0b888"), 4, 2, 0.6)
    marks = fbm(1, 64, 2, 52)
    return [scale(c, 0.9 + m * 0.15) for c, m in zip(beds, marks)]


def gravel():
    near, far, ids = cells(40, 61)
    dust = fbm(4, 4, 4, 62)
    fine = value_noise(128, 128, 63)
    palette = [hex_colour(h) for h in ("#a08566", "#8a7459", "#b79c78", "#6f604f", "#c4a57c")]
    out = []
    for i in range(SIZE * SIZE):
        stone = palette[int(hash01(ids[i], 0, 64) * len(palette))]
        ridge = far[i] - near[i]
        c = scale(stone, 0.7 + min(ridge, 0.4) * 0.9)
        if ridge < 0.06:
            c = scale(c, 0.75)
        c = mix(c, hex_colour("#c9ab80"), step_between(0.45, 0.8, dust[i]) * 0.7)
        out.append(scale(c, 0.9 + fine[i] * 0.2))
    return out


def rusted_iron():
    base = fbm(6, 6, 5, 71)
    flakes = fbm(16, 16, 3, 72)
    pits = value_noise(96, 96, 73)
    out = []
    for i in range(SIZE * SIZE):
        c = mix(hex_colour("#5b2c16"), hex_colour("#a4552a"), base[i])
        c = mix(c, hex_colour("#3d3430"), step_between(0.6, 0.75, flakes[i]) * 0.8)
        if pits[i] > 0.85:
            c = scale(c, 0.6)
        out.append(scale(c, 0.85 + flakes[i] * 0.3))
    return out


def riveted_plates(seed, dark, light, plates, oil):
    """Steel plates, `plates` to a side, with seams, a rivet row along each edge and oil smears."""
    sheen = fbm(3, 3, 4, seed)
    scratches = fbm(64, 2, 2, seed + 1)
    smears = fbm(3, 3, 4, seed + 2)
    size = SIZE // plates
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            i = y * SIZE + x
            px, py = x % size, y % size
            tone = hash01(x // size, y // size, seed + 3)
            c = mix(dark, light, clamp01(sheen[i] * 0.7 + tone * 0.5))
            c = scale(c, 0.9 + (scratches[i] - 0.5) * 0.3)
            c = scale(c, 1.0 - step_between(0.55, 0.85, smears[i]) * oil)
            edge = min(px, py, size - 1 - px, size - 1 - py)
            if edge < 2:
                c = scale(c, 0.35)
            elif edge < 4:
                c = scale(c, 1.25)
            for rx in range(8, size, 16):
                for ry in (7, size - 8):
                    for ax, ay in ((rx, ry), (ry, rx)):
                        d = (px - ax) ** 2 + (py - ay) ** 2
                        if d <= 9:
                            c = scale(light, 1.1 - d * 0.06 + (ay - py + ax - px) * 0.05)
                        elif d <= 14:
                            c = scale(c, 0.6)
            out.append(c)
    return out


def hazard_stripes():
    """Yellow and black diagonal stripes, worn to bare steel at the edges of the stripes."""
    wear = fbm(8, 8, 4, 81)
    grit = value_noise(128, 128, 82)
    out = []
    for y in range(SIZE):
        for x in range(SIZE):
            i = y * SIZE + x
            band = ((x + y) * 4 // SIZE) % 2
            c = hex_colour("#e0b021") if band == 0 else hex_colour("#1c1a18")
            if wear[i] > 0.68:
                c = mix(c, hex_colour("#6b6c6e"), 0.8)
            out.append(scale(c, 0.85 + grit[i] * 0.3))
    return out


def slag():
    """Dark cooling crust broken into plates with molten orange between them."""
    near, far, ids = cells(10, 91)
    heat = fbm(4, 4, 4, 92)
    fine = value_noise(96, 96, 93)
    out = []
    for i in range(SIZE * SIZE):
        gap = far[i] - near[i]
        glow = 1.0 - step_between(0.0, 0.16 + heat[i] * 0.12, gap)
        crust = scale(hex_colour("#2a1a14"), 0.7 + fine[i] * 0.6)
        molten = mix(hex_colour("#ff6a10"), hex_colour("#ffd36a"), glow)
        out.append(mix(crust, molten, clamp01(glow * 1.2 + heat[i] * 0.2)))
    return out


PICTURES = {
    # the yard: daylight, green and weathered timber
    "YardGrass": grass,
    "YardEarth": earth,
    "YardPlanks": lambda: planks(31, hex_colour("#6a4a2c"), hex_colour("#a97e4e"), 4, 0.25),
    "YardSheetMetal": lambda: painted_sheet(33, hex_colour("#5d6b4a"), 0.8),
    "YardConcrete": lambda: concrete(35, hex_colour("#9a968c"), hex_colour("#c4c0b4"), 128, 0.15),
    "YardBlocks": lambda: blocks(37, hex_colour("#8a857a"), hex_colour("#a39d90"), hex_colour("#c2bcae"), 8, 4, 0.3),
    # the quarry: warm stone and dust
    "QuarrySandstone": sandstone,
    "QuarryCutStone": cut_stone,
    "QuarryGravel": gravel,
    "QuarryRust": rusted_iron,
    "QuarryTimber": lambda: planks(55, hex_colour("#4e3520"), hex_colour("#8a6138"), 2, 0.35),
    # the foundry: soot, steel and heat
    "FoundryBrick": lambda: blocks(101, hex_colour("#1e1a18"), hex_colour("#4a2a22"), hex_colour("#6e3c2c"), 16, 4, 0.5),
    "FoundryConcrete": lambda: concrete(103, hex_colour("#3a3a3a"), hex_colour("#5e5c58"), 256, 0.55),
    "FoundryPlates": lambda: riveted_plates(105, hex_colour("#4a4f55"), hex_colour("#7c838a"), 2, 0.35),
    "FoundryHazard": hazard_stripes,
    "FoundrySlag": slag,
}


# ---- PNG -------------------------------------------------------------------------------------


def scanlines(pixels):
    """The picture's rows as PNG stores them: each row filtered by "Sub" (the byte minus the
    same channel of the pixel to its left), which shrinks smooth noise well."""
    data = bytearray()
    for y in range(SIZE):
        row = bytearray()
        for r, g, b in pixels[y * SIZE : (y + 1) * SIZE]:
            row += bytes((int(clamp01(r) * 255 + 0.5), int(clamp01(g) * 255 + 0.5), int(clamp01(b) * 255 + 0.5)))
        data.append(1)
        data += bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 0xFF for i in range(len(row)))
    return bytes(data)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(lines):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(lines, 9)) + chunk(b"IEND", b"")


def stored_scanlines(path):
    """The filtered rows of a PNG file as written by png(), or None when it is not one."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, compressed = 8, b""
    while at + 8 <= len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        kind = data[at + 4 : at + 8]
        if kind == b"IDAT":
            compressed += data[at + 8 : at + 8 + length]
        at += 12 + length
    try:
        return zlib.decompress(compressed)
    except zlib.error:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default="content/data/levels/textures")
    parser.add_argument("--list", action="store_true", help="print the pictures' names and stop")
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    parser.add_argument("names", nargs="*", help="only these pictures (default: all)")
    args = parser.parse_args()
    if args.list:
        print("\n".join(PICTURES))
        return 0
    unknown = [name for name in args.names if name not in PICTURES]
    if unknown:
        print("unknown picture(s): " + ", ".join(unknown) + "; known: " + ", ".join(PICTURES), file=sys.stderr)
        return 2
    differing = []
    os.makedirs(args.out, exist_ok=True) if not args.check else None
    for name in args.names or PICTURES:
        lines = scanlines(PICTURES[name]())
        path = os.path.join(args.out, name + ".png")
        if args.check:
            if not os.path.exists(path) or stored_scanlines(path) != lines:
                differing.append(path)
            continue
        with open(path, "wb") as file:
            file.write(png(lines))
    for path in differing:
        print(path + ": differs from what tools/leveltextures/leveltextures.py paints (or is missing)", file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(main())
