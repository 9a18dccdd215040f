"""Models, rigs and skins the player's and the enemies' bodies and writes them as glTF binaries.
The jumper, a hopper without bones, is one rigid mesh.

Each kind gets its own build, colours and gear on the humanoid skeleton the game already animates:
the armature's bones have the names, hierarchy and rest positions of the bone scene objects in
the kind's template (read from it, so the two cannot drift apart), and every bone points straight
up with no roll, which the glTF exporter turns into joints with no rotation: the rest pose of the
bone scene objects. Vertices are weighted to the bone their piece hangs from, shading into the
neighbouring bone near each joint so that elbows, knees and shoulders bend smoothly.

Each kind is written twice: `<Kind>.glb`, and `<Kind>Far.glb`, the same body on the same skeleton
with half the segments round its balls and limbs, which the drawers stand in for the full one far
from the camera (a character 20 m off is some forty pixels tall; the far body has a third of the
triangles).

Everything is placed by fixed numbers (no random choices), but the files are not byte for byte the
same from run to run: Blender's normals can differ in their last bit between runs, and the
exporter then merges a few corners differently. The shapes, weights and colours do not change.
Run from the repository root (needs Blender, `scripts/deps.sh --tools`):
    blender -b --factory-startup --python tools/characters/make_characters.py -- content
"""

import json
import math
import os
import sys

import bmesh
import bpy
from mathutils import Matrix, Vector

HUMAN_BONES = ["Hips", "Spine", "Chest", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand",
               "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
               "RightUpperLeg", "RightLowerLeg", "RightFoot"]
BLEND_RADIUS = 0.075  # metres around a joint over which a vertex shades into the neighbouring bone
FAR_DETAIL = 0.5  # the far body's share of the segments round each ball and limb


def engine_to_blender(point):
    """The engine's y-up, +z-forward metres to Blender's z-up ones, as the exporter maps them back."""
    x, y, z = point
    return Vector((x, -z, y))


def read_skeleton(template_path):
    """Bone name -> (parent bone or None, rest position in the template root's space)."""
    with open(template_path) as source:
        document = json.load(source)
    bones = {}

    def walk(node, parent_bone, origin):
        position = [a + b for a, b in zip(origin, node.get("position", [0, 0, 0]))]
        name = node.get("name")
        bone = parent_bone
        if name in HUMAN_BONES:
            bones[name] = (parent_bone, position)
            bone = name
        for child in node.get("children", []):
            walk(child, bone, position)

    for root in document["objects"]:
        for child in root.get("children", []):
            walk(child, None, [0, 0, 0])
    missing = [bone for bone in HUMAN_BONES if bone not in bones]
    if missing:
        raise SystemExit(f"{template_path}: no bones {missing}")
    return bones


class Body:
    """One mesh being built: pieces hung from bones, each in a material, weighted as it goes."""

    def __init__(self, skeleton, materials, detail):
        self.skeleton = skeleton
        self.detail = detail
        self.materials = list(materials)
        self.bm = bmesh.new()
        self.deform = self.bm.verts.layers.deform.verify()

    def segments(self, full, least):
        return max(least, round(full * self.detail))

    def joint(self, bone):
        return Vector(self.skeleton[bone][1]) if bone else Vector((0, 0, 0))

    def neighbours(self, bone):
        parent = self.skeleton[bone][0]
        children = [b for b, (p, _) in self.skeleton.items() if p == bone]
        around = [(parent, self.joint(bone))] if parent else []
        return around + [(child, self.joint(child)) for child in children]

    def add(self, bone, material, geometry, smooth=True, rigid=False):
        """Weights and colours the vertices `geometry` (a bmesh.ops result) made."""
        vertices = geometry["verts"]
        faces = {face for vertex in vertices for face in vertex.link_faces}
        for face in faces:
            face.material_index = self.materials.index(material)
            face.smooth = smooth
        if bone is None:
            return
        group = HUMAN_BONES.index(bone)
        for vertex in vertices:
            weights = {group: 1.0}
            if not rigid:
                position = Vector((vertex.co.x, vertex.co.z, -vertex.co.y))
                for other, where in self.neighbours(bone):
                    distance = (position - where).length
                    if distance < BLEND_RADIUS:
                        weights[HUMAN_BONES.index(other)] = 0.5 * (1 - distance / BLEND_RADIUS)
            total = sum(weights.values())
            for index, weight in weights.items():
                vertex[self.deform][index] = weight / total

    def placed(self, bone, offset, rotation=None):
        centre = self.joint(bone) + Vector(offset)
        turn = Matrix.Identity(4) if rotation is None else rotation
        return Matrix.Translation(engine_to_blender(centre)) @ turn

    def box(self, bone, offset, size, material, rigid=False, rotation=None):
        x, y, z = size
        matrix = self.placed(bone, offset, rotation) @ Matrix.Diagonal((x, z, y, 1))
        self.add(bone, material, bmesh.ops.create_cube(self.bm, size=1.0, matrix=matrix), smooth=False, rigid=rigid)

    def ball(self, bone, offset, size, material, rigid=False, segments=12):
        x, y, z = size
        matrix = self.placed(bone, offset) @ Matrix.Diagonal((x / 2, z / 2, y / 2, 1))
        around = self.segments(segments, 4)
        self.add(bone, material, bmesh.ops.create_uvsphere(self.bm, u_segments=around, v_segments=around // 2 + 1,
                                                           radius=1.0, matrix=matrix), rigid=rigid)

    def limb(self, bone, offset, length, top, bottom, material, depth=None, segments=10):
        """A tapering tube hanging down from the bone: `top` and `bottom` are widths in metres."""
        squash = 1.0 if depth is None else depth
        matrix = self.placed(bone, offset) @ Matrix.Diagonal((1, squash, 1, 1))
        self.add(bone, material, bmesh.ops.create_cone(self.bm, cap_ends=True, segments=self.segments(segments, 4),
                                                       radius1=bottom / 2,
                                                       radius2=top / 2, depth=length, matrix=matrix))

    def finish(self, name, rig):
        mesh = bpy.data.meshes.new(name)
        self.bm.normal_update()
        self.bm.to_mesh(mesh)
        self.bm.free()
        for material in self.materials:
            mesh.materials.append(material)
        body = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(body)
        if rig is None:
            return body
        for bone in HUMAN_BONES:
            body.vertex_groups.new(name=bone)
        body.parent = rig
        body.modifiers.new("Skeleton", "ARMATURE").object = rig
        return body


def material(name, colour, roughness):
    """Cloth and skin are rough (0.9 and above): the lit shader's highlight reads below that as polish."""
    result = bpy.data.materials.new(name)
    result.use_nodes = True
    shader = result.node_tree.nodes["Principled BSDF"]
    shader.inputs["Base Color"].default_value = (*colour, 1)
    shader.inputs["Metallic"].default_value = 0
    shader.inputs["Roughness"].default_value = roughness
    return result


def armature(name, skeleton):
    rig = bpy.data.objects.new(name, bpy.data.armatures.new(name))
    bpy.context.scene.collection.objects.link(rig)
    bpy.context.view_layer.objects.active = rig
    bpy.ops.object.mode_set(mode="EDIT")
    edit = rig.data.edit_bones
    for bone in HUMAN_BONES:
        made = edit.new(bone)
        made.head = engine_to_blender(skeleton[bone][1])
        made.tail = made.head + Vector((0, 0, 0.08))
        made.roll = 0
    for bone in HUMAN_BONES:
        parent = skeleton[bone][0]
        if parent:
            edit[bone].parent = edit[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    return rig


def humanoid(body, build, colours):
    """The shared human shape; `build` scales its parts, `colours` names a material per region."""
    w = build.get("width", 1.0)
    limb = build.get("limb", 1.0)
    fist = build.get("fist", 1.0)
    head = build.get("head", 1.0)
    c = colours
    body.box("Hips", [0, -0.02, 0], [0.34 * w, 0.18, 0.21 * w], c["legs"])
    body.limb("Spine", [0, 0.06, 0], 0.22, 0.32 * w, 0.3 * w, c["torso"], depth=0.65)
    body.limb("Chest", [0, 0.1, 0], 0.3, 0.42 * w, 0.32 * w, c["torso"], depth=0.6)
    body.ball("Chest", [0, 0.2, 0], [0.42 * w, 0.12, 0.24 * w], c["torso"])
    body.limb("Neck", [0, 0.04, 0], 0.09, 0.09 * w, 0.1 * w, c["skin"])
    body.ball("Head", [0, 0.12, 0.01], [0.22 * head, 0.27, 0.24 * head], c["skin"], rigid=True)
    for side in ("Left", "Right"):
        body.ball(side + "UpperArm", [0, -0.02, 0], [0.14 * w, 0.14, 0.14 * w], c["torso"])
        body.limb(side + "UpperArm", [0, -0.14, 0], 0.3, 0.12 * w * limb, 0.1 * w * limb, c["torso"])
        body.limb(side + "LowerArm", [0, -0.13, 0], 0.28, 0.1 * w * limb, 0.075 * w * limb, c["arms"])
        body.ball(side + "Hand", [0, -0.06, 0.005], [0.075 * fist, 0.12 * fist, 0.09 * fist], c["skin"])
        body.limb(side + "UpperLeg", [0, -0.2, 0], 0.44, 0.17 * w * limb, 0.13 * w * limb, c["legs"])
        body.limb(side + "LowerLeg", [0, -0.2, 0], 0.42, 0.13 * w * limb, 0.1 * w * limb, c["legs"])
        body.box(side + "Foot", [0, -0.03, 0.05], [0.11 * w, 0.08, 0.24], c["boots"])
        body.box(side + "LowerLeg", [0, -0.32, 0], [0.12 * w, 0.12, 0.14 * w], c["boots"])


def player(body, m):
    humanoid(body, {}, m)
    body.ball("Head", [0, 0.17, -0.02], [0.235, 0.17, 0.26], m["hair"], rigid=True)
    body.box("Hips", [0, 0.07, 0], [0.36, 0.05, 0.23], m["belt"], rigid=True)
    body.box("Head", [0, 0.14, 0.1], [0.2, 0.07, 0.06], m["visor"], rigid=True)
    body.box("Chest", [0, 0.1, -0.15], [0.26, 0.3, 0.1], m["pack"], rigid=True)
    for side, sign in (("Left", -1), ("Right", 1)):
        body.box(side + "UpperLeg", [0.07 * sign, -0.22, 0], [0.05, 0.12, 0.1], m["belt"], rigid=True)


def patroller(body, m):
    humanoid(body, {}, m)
    body.limb("Hips", [0, -0.14, 0], 0.36, 0.36, 0.46, m["torso"], depth=0.7)  # the coat's skirt
    body.limb("Head", [0, 0.24, 0], 0.05, 0.26, 0.27, m["cap"])
    body.box("Head", [0, 0.22, 0.12], [0.24, 0.02, 0.1], m["cap"], rigid=True)
    body.box("Head", [0, 0.14, 0.115], [0.18, 0.06, 0.04], m["lamp"], rigid=True)


def brawler(body, m):
    humanoid(body, {"width": 1.3, "head": 0.9, "fist": 1.8, "limb": 1.15}, m)
    for side, sign in (("Left", -1), ("Right", 1)):
        body.ball(side + "UpperArm", [0.02 * sign, 0.02, 0], [0.22, 0.13, 0.22], m["pads"], rigid=True)
        body.box(side + "LowerArm", [0, -0.2, 0], [0.14, 0.08, 0.14], m["pads"], rigid=True)
    body.box("Chest", [0, 0.08, 0.13], [0.3, 0.28, 0.04], m["torso"], rigid=True)
    body.box("Head", [0, 0.13, 0.11], [0.16, 0.03, 0.04], m["brow"], rigid=True)


def shooter(body, m):
    humanoid(body, {"width": 1.05}, m)
    body.ball("Head", [0, 0.17, -0.005], [0.27, 0.2, 0.28], m["helmet"], rigid=True)
    body.box("Head", [0, 0.14, 0.11], [0.18, 0.05, 0.05], m["visor"], rigid=True)
    body.box("Chest", [0, 0.06, 0.13], [0.34, 0.26, 0.06], m["armour"], rigid=True)
    body.box("Chest", [0, 0.08, -0.14], [0.3, 0.3, 0.08], m["armour"], rigid=True)
    for x in (-0.09, 0, 0.09):
        body.box("Spine", [x, 0.02, 0.12], [0.07, 0.1, 0.05], m["armour"], rigid=True)


def husk(body, m):
    humanoid(body, {"width": 1.1, "limb": 0.9, "fist": 1.5, "head": 1.1}, m)
    body.box("Head", [0, 0.13, 0.115], [0.17, 0.04, 0.04], m["eyes"], rigid=True)
    for x, y in ((-0.1, 0.12), (0.06, 0.02), (0.12, 0.16)):
        body.ball("Chest", [x, y, 0.11], [0.09, 0.09, 0.06], m["growth"], rigid=True, segments=8)
    body.ball("Spine", [0.1, 0.0, -0.1], [0.12, 0.12, 0.08], m["growth"], rigid=True, segments=8)


def jumper(body, m):
    """A squat hopper with no bones: one rigid mesh, placed like the template's body and feet."""
    body.ball(None, [0, 0.8, 0], [0.85, 0.7, 0.95], m["hide"], segments=16)
    body.ball(None, [0, 0.66, 0.1], [0.7, 0.36, 0.8], m["belly"], segments=14)
    for sign in (-1, 1):
        body.ball(None, [0.16 * sign, 0.94, 0.36], [0.16, 0.16, 0.12], m["eye"])
        body.ball(None, [0.16 * sign, 0.94, 0.42], [0.07, 0.07, 0.04], m["pupil"], segments=8)
        body.ball(None, [0.22 * sign, 0.18, 0.05], [0.22, 0.3, 0.32], m["hide"])
        for toe in (-1, 0, 1):
            body.ball(None, [0.22 * sign + 0.06 * toe, 0.06, 0.2], [0.07, 0.07, 0.1], m["claws"], segments=8)
    for x, y, z in ((0, 1.12, -0.1), (-0.14, 1.08, -0.22), (0.14, 1.08, -0.22), (0, 1.0, -0.36)):
        body.ball(None, [x, y, z], [0.1, 0.12, 0.1], m["spines"], segments=8)


KINDS = {
    "Player": ("templates/Player.json", player, {
        "torso": ([0.16, 0.34, 0.62], 0.92), "arms": ([0.16, 0.34, 0.62], 0.92), "legs": ([0.2, 0.22, 0.26], 0.92),
        "skin": ([0.86, 0.66, 0.52], 0.92), "boots": ([0.3, 0.2, 0.13], 0.92), "belt": ([0.12, 0.1, 0.08], 0.92),
        "visor": ([0.06, 0.08, 0.1], 0.2), "pack": ([0.22, 0.26, 0.2], 0.92), "hair": ([0.16, 0.1, 0.06], 0.92)}),
    "Patroller": ("templates/enemies/Patroller.json", patroller, {
        "torso": ([0.42, 0.47, 0.5], 0.92), "arms": ([0.3, 0.34, 0.37], 0.92), "legs": ([0.2, 0.22, 0.25], 0.92),
        "skin": ([0.78, 0.74, 0.66], 0.92), "boots": ([0.1, 0.1, 0.1], 0.92), "cap": ([0.18, 0.2, 0.24], 0.92),
        "lamp": ([1.0, 0.55, 0.1], 0.2)}),
    "Brawler": ("templates/enemies/Brawler.json", brawler, {
        "torso": ([0.45, 0.12, 0.1], 0.92), "arms": ([0.36, 0.5, 0.28], 0.92), "legs": ([0.25, 0.18, 0.12], 0.92),
        "skin": ([0.36, 0.5, 0.28], 0.92), "boots": ([0.15, 0.1, 0.08], 0.92), "pads": ([0.2, 0.2, 0.22], 0.4),
        "brow": ([0.24, 0.34, 0.18], 0.92)}),
    "Shooter": ("templates/enemies/Shooter.json", shooter, {
        "torso": ([0.55, 0.16, 0.12], 0.92), "arms": ([0.42, 0.14, 0.1], 0.92), "legs": ([0.22, 0.2, 0.18], 0.92),
        "skin": ([0.8, 0.66, 0.52], 0.92), "boots": ([0.1, 0.09, 0.08], 0.92), "helmet": ([0.2, 0.21, 0.2], 0.4),
        "visor": ([1.0, 0.55, 0.1], 0.2), "armour": ([0.28, 0.27, 0.24], 0.5)}),
    "Husk": ("templates/enemies/Husk.json", husk, {
        "torso": ([0.3, 0.27, 0.22], 0.9), "arms": ([0.42, 0.55, 0.36], 0.92), "legs": ([0.26, 0.24, 0.2], 0.9),
        "skin": ([0.42, 0.55, 0.36], 0.92), "boots": ([0.2, 0.18, 0.16], 0.9), "eyes": ([1.0, 0.85, 0.2], 0.3),
        "growth": ([0.45, 0.3, 0.42], 0.92)}),
    "Jumper": (None, jumper, {
        "hide": ([0.35, 0.62, 0.2], 0.92), "belly": ([0.62, 0.7, 0.36], 0.92), "eye": ([1.0, 0.95, 0.2], 0.15),
        "pupil": ([0.05, 0.04, 0.02], 0.2), "claws": ([0.18, 0.16, 0.1], 0.5), "spines": ([0.2, 0.36, 0.12], 0.92)}),
}


def clear_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def write_glb(path):
    """The scene as a glTF binary: meshes, materials and skins, nothing a drawer does not read."""
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_yup=True, export_apply=False,
                              export_skins=True, export_animations=False, export_morph=False,
                              export_texcoords=False, export_colors=False, export_materials="EXPORT",
                              export_extras=False, export_cameras=False, export_lights=False)


def export(kind, content, detail, file_name):
    template, shape, palette = KINDS[kind]
    clear_scene()
    skeleton = read_skeleton(os.path.join(content, template)) if template else None
    materials = {key: material(f"{kind}{key.capitalize()}", colour, roughness)
                 for key, (colour, roughness) in palette.items()}
    rig = armature(f"{kind}Skeleton", skeleton) if skeleton else None
    body = Body(skeleton, materials.values(), detail)
    shape(body, materials)
    body.finish(f"{kind}Body", rig)
    folder = os.path.join(content, "meshes", "characters")
    os.makedirs(folder, exist_ok=True)
    write_glb(os.path.join(folder, file_name))


def main():
    arguments = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    content = arguments[0] if arguments else "content"
    kinds = arguments[1:] or list(KINDS)
    for kind in kinds:
        export(kind, content, 1.0, kind + ".glb")
        export(kind, content, FAR_DETAIL, kind + "Far.glb")


if __name__ == "__main__":
    main()
