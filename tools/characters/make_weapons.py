"""Models the weapons, the ammunition boxes and the spent case in Blender and writes each as one
rigid glTF binary, a coloured part per material.

The shapes are the solids of tools/weaponmeshes/weaponmeshes.py (the same numbers draw the HUD
icons), so the grip at each firearm's origin, the muzzle and the ejection port stay where the
templates' sockets and colliders expect them. Each solid becomes faces of one Blender mesh, its
material group a material slot with the base colour and roughness of the part it stands for.
Each is written twice: `<Name>.glb`, and `<Name>Far.glb`, the same solids collapsed by Blender's
decimation to a quarter of the triangles, which the drawers stand in for the full one far from the
camera (a rifle 10 m off is some sixty pixels long).
Everything is placed by fixed numbers and the files come out byte for byte the same on every run.
Run from the repository root (needs Blender, `scripts/deps.sh --tools`):
    blender -b --factory-startup --python tools/characters/make_weapons.py -- content/meshes/weapons
"""

import os
import sys

import bmesh
import bpy

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(os.path.dirname(HERE), "weaponmeshes")]

from make_characters import clear_scene, engine_to_blender, material, write_glb  # noqa: E402
from weaponmeshes import models  # noqa: E402

# (colour, roughness) of each finish the parts are made of.
GUN_METAL = ((0.2, 0.21, 0.23), 0.4)
POLYMER = ((0.11, 0.11, 0.1), 0.7)
MAGAZINE_STEEL = ((0.3, 0.31, 0.29), 0.5)
WALNUT = ((0.48, 0.29, 0.14), 0.6)
BLADE = ((0.8, 0.82, 0.85), 0.1)
KNIFE_GRIP = ((0.16, 0.14, 0.1), 0.8)
BRASS = ((0.88, 0.68, 0.28), 0.2)
CARD = ((0.78, 0.64, 0.42), 0.9)
CARD_BAND = ((0.72, 0.16, 0.1), 0.9)
AMMO_OLIVE = ((0.32, 0.37, 0.2), 0.65)
STENCIL = ((0.85, 0.72, 0.25), 0.8)
FAR_SHARE = 0.25  # of the triangles the far mesh keeps

# Model -> material group -> (material name, finish).
FINISHES = {
    "KestrelRifle": {"Metal": ("GunMetal", GUN_METAL), "Furniture": ("Polymer", POLYMER),
                     "Accent": ("MagazineSteel", MAGAZINE_STEEL)},
    "WardenRifle": {"Metal": ("GunMetal", GUN_METAL), "Wood": ("Walnut", WALNUT), "Accent": ("Polymer", POLYMER)},
    "SparrowPistol": {"Metal": ("GunMetal", GUN_METAL), "Furniture": ("Polymer", POLYMER),
                      "Accent": ("MagazineSteel", MAGAZINE_STEEL)},
    "FieldKnife": {"Blade": ("Blade", BLADE), "Furniture": ("KnifeGrip", KNIFE_GRIP), "Metal": ("GunMetal", GUN_METAL)},
    "SpentCase": {"Brass": ("Brass", BRASS)},
    "RifleAmmoCan": {"Metal": ("AmmoOlive", AMMO_OLIVE), "Accent": ("Stencil", STENCIL)},
    "PistolAmmoBox": {"Card": ("Card", CARD), "Accent": ("CardBand", CARD_BAND), "Brass": ("Brass", BRASS)},
}


def add_solid(mesh, solid, slot):
    """One closed solid's faces, its corners shared so that the exporter keeps them welded."""
    corners = {}
    for face in solid:
        verts = []
        for corner in face:
            key = tuple(round(value, 6) for value in corner)
            if key not in corners:
                corners[key] = mesh.verts.new(engine_to_blender(key))
            verts.append(corners[key])
        mesh.faces.new(verts).material_index = slot


def build(name, groups):
    finishes = FINISHES[name]
    missing = [group for group in groups if group not in finishes]
    if missing:
        raise SystemExit(f"{name}: no finish for the material groups {missing}")
    data = bpy.data.meshes.new(name)
    mesh = bmesh.new()
    for slot, (group, solids) in enumerate(groups.items()):
        material_name, (colour, roughness) = finishes[group]
        data.materials.append(material(f"{name}{material_name}", colour, roughness))
        for solid in solids:
            add_solid(mesh, solid, slot)
    mesh.to_mesh(data)
    mesh.free()
    body = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(body)
    return body


def decimate(body):
    """Collapses edges until FAR_SHARE of the faces are left; material borders stay put."""
    bpy.context.view_layer.objects.active = body
    body.modifiers.new("Far", "DECIMATE").ratio = FAR_SHARE
    bpy.ops.object.modifier_apply(modifier="Far")


def export(name, groups, folder):
    clear_scene()
    body = build(name, groups)
    write_glb(os.path.join(folder, name + ".glb"))
    decimate(body)
    write_glb(os.path.join(folder, name + "Far.glb"))


def main():
    arguments = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    folder = arguments[0] if arguments else os.path.join("content", "meshes", "weapons")
    os.makedirs(folder, exist_ok=True)
    for name, groups in models().items():
        export(name, groups, folder)


if __name__ == "__main__":
    main()
