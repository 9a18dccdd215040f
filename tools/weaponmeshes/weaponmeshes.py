#!/usr/bin/env python3
"""The weapon and ammunition shapes as simple solids, and the HUD icons drawn from them.

Every model is a set of solids (side profiles pushed out sideways, boxes, cylinders) grouped by
the material they are drawn with. tools/characters/make_weapons.py models them in Blender as the
game's glTF meshes, a part per group; this script draws the icons: the same solids seen from the
side, shaded in greys on a transparent background. Standard library only; the output is the same
on every run. Usage:

    tools/weaponmeshes/weaponmeshes.py [--icons content/ui/images/weapons] [--list]

Conventions of the models: metres, y up, +z forward along the barrel, +x to the weapon's right.
A firearm's origin is where the hand grips it (the top of the grip), the knife's is the middle of
its handle, a box's is the middle of its bottom face.
"""

import argparse
import math
import os
import struct
import sys
import zlib

# ---- solids: each a list of faces, each face a list of (x, y, z) corners, outward by the
# right-hand rule (counter-clockwise seen from outside) ----


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def facing(corners, outward):
    """The corners in the order whose right-hand normal points along `outward`."""
    normal = cross(sub(corners[1], corners[0]), sub(corners[2], corners[0]))
    return corners if dot(normal, outward) >= 0 else list(reversed(corners))


def signed_area(polygon):
    return 0.5 * sum(p[0] * q[1] - q[0] * p[1] for p, q in zip(polygon, polygon[1:] + polygon[:1]))


def inside_triangle(p, a, b, c):
    def side(u, v, w):
        return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])

    return side(a, b, p) >= 0 and side(b, c, p) >= 0 and side(c, a, p) >= 0


def ear_clip(polygon):
    """Triangles of a simple counter-clockwise polygon (profiles may be concave)."""
    points = list(polygon)
    triangles = []
    while len(points) > 3:
        for i in range(len(points)):
            a, b, c = points[i - 1], points[i], points[(i + 1) % len(points)]
            convex = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) > 1e-12
            if convex and not any(inside_triangle(p, a, b, c) for p in points if p not in (a, b, c)):
                triangles.append((a, b, c))
                del points[i]
                break
        else:
            raise ValueError(f"profile is not a simple polygon: {polygon}")
    triangles.append(tuple(points))
    return triangles


def profile(points, width, centre_x=0.0):
    """A side profile, points (z, y), pushed out `width` across x: the flat parts of a weapon."""
    polygon = list(points) if signed_area(points) > 0 else list(reversed(points))
    left, right = centre_x - width / 2, centre_x + width / 2
    faces = []
    for triangle in ear_clip(polygon):
        faces.append(facing([(right, y, z) for z, y in triangle], (1, 0, 0)))
        faces.append(facing([(left, y, z) for z, y in triangle], (-1, 0, 0)))
    for (z0, y0), (z1, y1) in zip(polygon, polygon[1:] + polygon[:1]):
        outward = (0, -(z1 - z0), y1 - y0)  # the right of each edge of a counter-clockwise polygon
        quad = [(left, y0, z0), (right, y0, z0), (right, y1, z1), (left, y1, z1)]
        faces.append(facing(quad, outward))
    return faces


def box(low, high):
    """An axis-aligned box between the corners `low` and `high` (x, y, z)."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    return profile([(z0, y0), (z1, y0), (z1, y1), (z0, y1)], x1 - x0, (x0 + x1) / 2)


def cylinder(start, end, radius, segments=14, end_radius=None):
    """A round rod along z from `start` to `end` (both (x, y, z) with equal x and y), optionally
    tapering to `end_radius`."""
    end_radius = radius if end_radius is None else end_radius
    cx, cy, z0 = start
    z1 = end[2]
    ring0, ring1 = [], []
    for i in range(segments):
        angle = 2 * math.pi * i / segments
        c, s = math.cos(angle), math.sin(angle)
        ring0.append((cx + radius * c, cy + radius * s, z0))
        ring1.append((cx + end_radius * c, cy + end_radius * s, z1))
    faces = [facing(list(ring0), (0, 0, -1)), facing(list(ring1), (0, 0, 1))]
    for i in range(segments):
        j = (i + 1) % segments
        angle = 2 * math.pi * (i + 0.5) / segments
        faces.append(facing([ring0[i], ring0[j], ring1[j], ring1[i]], (math.cos(angle), math.sin(angle), 0)))
    return faces


def upright_cylinder(centre, radius, height, segments=14):
    """A round rod standing on `centre` (x, y, z), `height` up."""
    faces = cylinder((0, 0, 0), (0, 0, height), radius, segments)
    return [[(centre[0] + x, centre[1] + z, centre[2] - y) for x, y, z in face] for face in faces]


# ---- the models: name -> {material group: [solids]} ----


def kestrel_rifle():
    """A compact automatic rifle in black polymer: curved magazine, carry rail, short stock."""
    return {
        "Metal": [
            box((-0.025, 0.0, -0.11), (0.025, 0.07, 0.23)),  # receiver
            box((-0.014, 0.07, -0.06), (0.014, 0.085, 0.2)),  # top rail
            profile([(-0.04, 0.085), (-0.01, 0.085), (-0.015, 0.11), (-0.035, 0.11)], 0.02),  # rear sight
            profile([(0.39, 0.065), (0.42, 0.065), (0.41, 0.115), (0.4, 0.115)], 0.012),  # front sight
            cylinder((0, 0.035, 0.45), (0, 0.035, 0.63), 0.011),  # barrel
            cylinder((0, 0.035, 0.6), (0, 0.035, 0.66), 0.017),  # flash hider
            box((0.025, 0.03, 0.05), (0.04, 0.045, 0.1)),  # charging handle
        ],
        "Furniture": [
            box((-0.03, 0.005, 0.23), (0.03, 0.065, 0.46)),  # handguard
            profile([(-0.02, 0.0), (0.035, 0.0), (0.005, -0.11), (-0.05, -0.1)], 0.034),  # grip
            profile([(-0.11, 0.07), (-0.11, 0.0), (-0.3, -0.045), (-0.35, -0.05), (-0.35, 0.065),
                     (-0.3, 0.07)], 0.04),  # stock
            profile([(0.015, -0.035), (0.1, -0.035), (0.1, 0.0), (0.09, 0.0), (0.09, -0.025),
                     (0.015, -0.025)], 0.012),  # trigger guard
        ],
        "Accent": [
            profile([(0.1, 0.0), (0.165, 0.0), (0.2, -0.1), (0.19, -0.21), (0.125, -0.2), (0.13, -0.1)],
                    0.03),  # curved magazine
        ],
    }


def warden_rifle():
    """A long automatic rifle with wooden furniture, a scope and a straight box magazine."""
    return {
        "Metal": [
            box((-0.024, 0.0, -0.08), (0.024, 0.065, 0.26)),  # receiver
            cylinder((0, 0.04, 0.26), (0, 0.04, 0.82), 0.013, end_radius=0.01),  # barrel
            cylinder((0, 0.04, 0.8), (0, 0.04, 0.86), 0.016),  # muzzle brake
            cylinder((0, 0.125, -0.02), (0, 0.125, 0.2), 0.018),  # scope tube
            cylinder((0, 0.125, -0.07), (0, 0.125, -0.02), 0.024, end_radius=0.018),  # eyepiece
            cylinder((0, 0.125, 0.2), (0, 0.125, 0.27), 0.018, end_radius=0.027),  # objective bell
            box((-0.01, 0.065, 0.02), (0.01, 0.108, 0.04)),  # scope mounts
            box((-0.01, 0.065, 0.15), (0.01, 0.108, 0.17)),
            box((0.024, 0.035, 0.0), (0.07, 0.045, 0.015)),  # bolt handle
            cylinder((0.07, 0.04, -0.005), (0.07, 0.04, 0.02), 0.012),  # bolt knob
            box((-0.018, -0.13, 0.09), (0.018, 0.0, 0.17)),  # box magazine
        ],
        "Wood": [
            profile([(-0.08, 0.06), (-0.08, -0.01), (-0.02, -0.03), (0.0, -0.12), (0.045, -0.12),
                     (0.035, -0.03), (0.09, -0.02), (0.09, 0.0), (0.17, 0.0), (0.17, -0.02),
                     (0.6, -0.01), (0.6, 0.04), (0.26, 0.045), (0.26, 0.06)], 0.05),  # grip and fore-end
            profile([(-0.08, 0.06), (-0.08, -0.01), (-0.42, -0.07), (-0.45, -0.07), (-0.45, 0.06),
                     (-0.4, 0.08), (-0.2, 0.075)], 0.045),  # stock with a cheek rest
        ],
        "Accent": [
            box((-0.026, -0.07, -0.46), (0.026, 0.07, -0.445)),  # butt pad
            profile([(0.035, -0.045), (0.1, -0.045), (0.1, -0.02), (0.09, -0.02), (0.09, -0.035),
                     (0.035, -0.035)], 0.012),  # trigger guard
        ],
    }


def sparrow_pistol():
    """A semi-automatic pistol: a long slide over a polymer frame and an angled grip."""
    return {
        "Metal": [
            box((-0.014, 0.022, -0.04), (0.014, 0.058, 0.16)),  # slide
            profile([(-0.03, 0.058), (-0.015, 0.058), (-0.02, 0.068), (-0.03, 0.068)], 0.02),  # rear sight
            profile([(0.14, 0.058), (0.152, 0.058), (0.15, 0.066), (0.143, 0.066)], 0.006),  # front sight
            cylinder((0, 0.042, 0.16), (0, 0.042, 0.167), 0.006),  # muzzle
        ],
        "Furniture": [
            box((-0.012, 0.0, -0.025), (0.012, 0.024, 0.14)),  # frame
            profile([(-0.035, 0.002), (0.022, 0.002), (0.005, -0.1), (-0.05, -0.095)], 0.03),  # grip
            profile([(0.0, -0.03), (0.07, -0.03), (0.075, 0.0), (0.065, 0.0), (0.06, -0.02),
                     (0.0, -0.02)], 0.01),  # trigger guard
        ],
        "Accent": [
            box((-0.013, -0.097, -0.05), (0.013, -0.087, 0.004)),  # magazine base
        ],
    }


def field_knife():
    """A fighting knife: clipped-point blade, cross guard, ribbed handle and pommel."""
    return {
        "Blade": [
            profile([(0.06, 0.016), (0.06, -0.016), (0.2, -0.013), (0.255, 0.006), (0.2, 0.012),
                     (0.17, 0.016)], 0.005),
        ],
        "Furniture": [
            box((-0.014, -0.015, -0.06), (0.014, 0.015, 0.05)),  # handle
            box((-0.016, -0.017, -0.035), (0.016, 0.017, -0.025)),  # ribs
            box((-0.016, -0.017, 0.0), (0.016, 0.017, 0.01)),
        ],
        "Metal": [
            box((-0.012, -0.032, 0.05), (0.012, 0.032, 0.06)),  # guard
            box((-0.016, -0.018, -0.075), (0.016, 0.018, -0.06)),  # pommel
        ],
    }


def spent_case():
    """A brass rifle case lying along z, its mouth forward; drawn a little larger than life so it
    can be seen flying."""
    return {
        "Brass": [
            cylinder((0, 0, -0.018), (0, 0, 0.008), 0.0065, segments=10),
            cylinder((0, 0, 0.008), (0, 0, 0.014), 0.0065, segments=10, end_radius=0.0045),
            cylinder((0, 0, 0.014), (0, 0, 0.02), 0.0045, segments=10),
        ],
    }


def rifle_ammo_can():
    """The rifle ammunition: an olive metal can with a clamped lid and a carry handle."""
    return {
        "Metal": [
            box((-0.09, 0.0, -0.15), (0.09, 0.2, 0.15)),
            box((-0.095, 0.2, -0.155), (0.095, 0.225, 0.155)),  # lid
        ],
        "Accent": [
            box((-0.03, 0.225, -0.1), (0.03, 0.24, -0.08)),  # handle feet and grip
            box((-0.03, 0.225, 0.08), (0.03, 0.24, 0.1)),
            box((-0.02, 0.24, -0.1), (0.02, 0.255, 0.1)),
            box((0.09, 0.12, -0.03), (0.1, 0.215, 0.03)),  # lid clamp
            box((-0.092, 0.06, -0.12), (0.092, 0.12, 0.12)),  # stencilled band
        ],
    }


def pistol_ammo_box():
    """The pistol ammunition: a cardboard carton with a printed band and rounds in its open top."""
    rounds = []
    for row in range(3):
        for column in range(4):
            centre = (-0.045 + column * 0.03, 0.1, -0.03 + row * 0.03)
            rounds.append(upright_cylinder(centre, 0.0085, 0.025, segments=8))
    return {
        "Card": [
            box((-0.065, 0.0, -0.05), (0.065, 0.1, 0.05)),
        ],
        "Accent": [
            box((-0.067, 0.035, -0.052), (0.067, 0.065, 0.052)),  # printed band
        ],
        "Brass": rounds,
    }


def models():
    return {
        "KestrelRifle": kestrel_rifle(),
        "WardenRifle": warden_rifle(),
        "SparrowPistol": sparrow_pistol(),
        "FieldKnife": field_knife(),
        "SpentCase": spent_case(),
        "RifleAmmoCan": rifle_ammo_can(),
        "PistolAmmoBox": pistol_ammo_box(),
    }


# The icon of each model: the picture's size and the grey of each material group.
ICONS = {
    "KestrelRifle": (256, 128),
    "WardenRifle": (256, 128),
    "SparrowPistol": (256, 128),
    "FieldKnife": (256, 128),
    "RifleAmmoCan": (256, 128),
    "PistolAmmoBox": (256, 128),
}
ICON_GREYS = {"Metal": 0.78, "Furniture": 0.6, "Wood": 0.85, "Accent": 0.5, "Blade": 1.0, "Brass": 0.95,
              "Card": 0.9}


# ---- writing ----


def project(point):
    """Side view from the weapon's right, slightly from above and in front: (across, up, depth)."""
    x, y, z = point
    return z + 0.35 * x, y + 0.2 * x, x


def render_icon(model, width, height, oversample=3):
    """A shaded side picture, RGBA rows; the model fills the picture less a margin."""
    triangles = []
    for group, solids in model.items():
        for solid in solids:
            for face in solid:
                normal = cross(sub(face[1], face[0]), sub(face[2], face[0]))
                length = math.sqrt(dot(normal, normal)) or 1.0
                light = dot(normal, (0.75, 0.55, 0.35)) / length
                shade = ICON_GREYS[group] * (0.55 + 0.45 * max(0.0, light))
                points = [project(corner) for corner in face]
                for i in range(1, len(points) - 1):
                    triangles.append((points[0], points[i], points[i + 1], shade))
    us = [p[0] for t in triangles for p in t[:3]]
    vs = [p[1] for t in triangles for p in t[:3]]
    big_w, big_h = width * oversample, height * oversample
    margin = 0.08 * big_w if width > height else 0.1 * big_w
    scale = min((big_w - 2 * margin) / (max(us) - min(us)), (big_h - 2 * margin) / (max(vs) - min(vs)))
    offset_u = (big_w - scale * (max(us) - min(us))) / 2 - scale * min(us)
    offset_v = (big_h - scale * (max(vs) - min(vs))) / 2 - scale * min(vs)
    depth = [[-1e9] * big_w for _ in range(big_h)]
    colour = [[None] * big_w for _ in range(big_h)]
    for a, b, c, shade in triangles:
        corners = [(offset_u + scale * p[0], big_h - (offset_v + scale * p[1]), p[2]) for p in (a, b, c)]
        area = (corners[1][0] - corners[0][0]) * (corners[2][1] - corners[0][1]) - (
            corners[1][1] - corners[0][1]) * (corners[2][0] - corners[0][0])
        if abs(area) < 1e-9:
            continue
        x_low = max(0, int(min(p[0] for p in corners)))
        x_high = min(big_w - 1, int(max(p[0] for p in corners)) + 1)
        y_low = max(0, int(min(p[1] for p in corners)))
        y_high = min(big_h - 1, int(max(p[1] for p in corners)) + 1)
        for py in range(y_low, y_high + 1):
            for px in range(x_low, x_high + 1):
                sx, sy = px + 0.5, py + 0.5
                weights = []
                for i in range(3):
                    p, q = corners[(i + 1) % 3], corners[(i + 2) % 3]
                    weights.append(((q[0] - p[0]) * (sy - p[1]) - (q[1] - p[1]) * (sx - p[0])) / area)
                if min(weights) < 0:
                    continue
                z = sum(weight * corner[2] for weight, corner in zip(weights, corners))
                if z > depth[py][px]:
                    depth[py][px] = z
                    colour[py][px] = shade
    rows = []
    for y in range(height):
        row = bytearray()
        for x in range(width):
            grey, cover = 0.0, 0
            for sy in range(oversample):
                for sx in range(oversample):
                    value = colour[y * oversample + sy][x * oversample + sx]
                    if value is not None:
                        grey += value
                        cover += 1
            level = round(255 * grey / cover) if cover else 255
            row += bytes((level, level, level, round(255 * cover / oversample**2)))
        rows.append(bytes(row))
    return rows


def write_png(path, width, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", default=os.path.join("content", "ui", "images", "weapons"))
    parser.add_argument("--list", action="store_true", help="only list the files")
    options = parser.parse_args(argv)
    all_models = models()
    for name, (width, height) in ICONS.items():
        path = os.path.join(options.icons, f"{name}.png")
        if options.list:
            print(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, width, render_icon(all_models[name], width, height))
        print(f"{path}: {os.path.getsize(path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
