#!/usr/bin/env python3
"""Writes the patroller's and the brawler's templates and animation controllers.

The enemies are humanoid skeletons of scene objects on the same bone names as the player's (so the
player's walk, run and idle clips move them too), each bending the skinned body of its kind that
tools/characters models (its own build, colours and gear). The brawler's bones carry bodies,
colliders and joints for its ragdoll, sized by the skeleton's table. Run from the repository root:
    python3 tools/enemybodies/enemy_bodies.py [--check]
(--check compares what it would write with the files and names those that differ, writing nothing).
"""

import argparse
import json
import os
import sys

CONTENT = "content"


def mesh(name, position, scale, material_path):
    return {"name": name, "position": position, "scale": scale,
            "components": [{"type": "MeshDrawer", "fields": {"primitive": "Box", "sharedMaterial": material_path}}]}


# Each bone: parent, local position, the box its ragdoll collider fills (offset, size, body region),
# ragdoll mass or None.
def skeleton(build):
    w = build["width"]
    return [
        ("Hips", None, [0, 0.95, 0], ([0, -0.02, 0], [0.34 * w, 0.16, 0.21 * w], "legs"), 10),
        ("Spine", "Hips", [0, 0.1, 0], ([0, 0.05, 0], [0.32 * w, 0.2, 0.2 * w], "torso"), None),
        ("Chest", "Spine", [0, 0.2, 0], ([0, 0.06, 0], [0.38 * w, 0.34, 0.22 * w], "torso"), 14),
        ("Neck", "Chest", [0, 0.22, 0], ([0, 0.04, 0], [0.09 * w, 0.05, 0.09 * w], "skin"), None),
        ("Head", "Neck", [0, 0.08, 0], ([0, 0.12, 0], [0.23 * build["head"], 0.25, 0.23 * build["head"]], "skin"), 4),
        ("LeftUpperArm", "Chest", [-0.21 * w, 0.18, 0], ([0, -0.14, 0], [0.11 * w, 0.15 * 1.8, 0.11 * w], "torso"), 2),
        ("LeftLowerArm", "LeftUpperArm", [0, -0.28, 0], ([0, -0.13, 0], [0.09 * w, 0.14 * 1.8, 0.09 * w], "arms"), 1.5),
        ("LeftHand", "LeftLowerArm", [0, -0.26, 0], ([0, -0.05, 0], [0.07 * build["fist"], 0.1, 0.07 * build["fist"]], "skin"), None),
        ("RightUpperArm", "Chest", [0.21 * w, 0.18, 0], ([0, -0.14, 0], [0.11 * w, 0.15 * 1.8, 0.11 * w], "torso"), 2),
        ("RightLowerArm", "RightUpperArm", [0, -0.28, 0], ([0, -0.13, 0], [0.09 * w, 0.14 * 1.8, 0.09 * w], "arms"), 1.5),
        ("RightHand", "RightLowerArm", [0, -0.26, 0], ([0, -0.05, 0], [0.07 * build["fist"], 0.1, 0.07 * build["fist"]], "skin"), None),
        ("LeftUpperLeg", "Hips", [-0.1 * w, -0.06, 0], ([0, -0.21, 0], [0.15 * w, 0.42, 0.15 * w], "legs"), 6),
        ("LeftLowerLeg", "LeftUpperLeg", [0, -0.42, 0], ([0, -0.2, 0], [0.12 * w, 0.4, 0.12 * w], "legs"), 4),
        ("LeftFoot", "LeftLowerLeg", [0, -0.41, 0], ([0, -0.02, 0.05], [0.1 * w, 0.07, 0.22], "boots"), None),
        ("RightUpperLeg", "Hips", [0.1 * w, -0.06, 0], ([0, -0.21, 0], [0.15 * w, 0.42, 0.15 * w], "legs"), 6),
        ("RightLowerLeg", "RightUpperLeg", [0, -0.42, 0], ([0, -0.2, 0], [0.12 * w, 0.4, 0.12 * w], "legs"), 4),
        ("RightFoot", "RightLowerLeg", [0, -0.41, 0], ([0, -0.02, 0.05], [0.1 * w, 0.07, 0.22], "boots"), None),
    ]


HUMAN_BONES = ["Hips", "Spine", "Chest", "Neck", "Head", "LeftUpperArm", "LeftLowerArm", "LeftHand",
               "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",
               "RightUpperLeg", "RightLowerLeg", "RightFoot"]


def ragdoll_parts(bone, parent_body, mesh_offset, mesh_size, mass, prefix):
    """Body, collider and joint of one ragdoll bone."""
    parts = [{"type": "Rigidbody", "fields": {"mass": mass, "drag": 0.05, "angularDrag": 0.5}},
             {"type": "BoxCollider", "fields": {"center": mesh_offset, "size": mesh_size}}]
    if parent_body:
        limb = "Arm" in bone or "Leg" in bone
        parts.append({"type": "BoneJoint", "fields": {
            "otherBody": prefix + parent_body, "anchor": [0, 0, 0], "axis": [0, -1, 0],
            "swingAxis": [1, 0, 0] if limb else [0, 0, 1],
            "twistLow": -15, "twistHigh": 15,
            "swingSpan1": 70 if limb else 35, "swingSpan2": 35 if limb else 25}})
    return parts


def body(build, kind, prefix, ragdoll, extras):
    """The bone tree under the root (with the ragdoll's parts on its bones) and the kind's skinned
    body that the bones bend (made by tools/characters). Returns the root's children and the body's
    id, the renderer that flashes when the enemy is hit."""
    nodes = {}
    roots = []
    bodies = {}
    for bone, parent, position, (offset, size, _), mass in skeleton(build):
        node = {"id": prefix + bone, "name": bone, "position": position, "children": []}
        if ragdoll and mass:
            node["layer"] = "Ragdoll"
            parent_body = parent
            while parent_body and parent_body not in bodies:
                parent_body = next(p for b, p, *_ in skeleton(build) if b == parent_body)
            node["components"] = ragdoll_parts(bone, parent_body, offset, size, mass, prefix)
            bodies[bone] = True
        nodes[bone] = node
        (nodes[parent]["children"] if parent else roots).append(node)
    for bone, child in extras:
        nodes[bone]["children"].append(child)
    for node in nodes.values():
        if not node["children"]:
            del node["children"]
    roots.append(skinned_body(kind, prefix))
    return roots, [prefix + "Body"]


FAR_BODY_DISTANCE = 18  # metres from the camera on which the lower-poly body stands in


def skinned_body(kind, prefix):
    """The kind's mesh, its joints bound by name to the bones under the hips, and its far stand-in."""
    return {"id": prefix + "Body", "name": "Body",
            "components": [{"type": "SkinnedMeshDrawer",
                            "fields": {"mesh": f"meshes/characters/{kind}.glb",
                                       "farMesh": f"meshes/characters/{kind}Far.glb",
                                       "farDistance": FAR_BODY_DISTANCE, "rootBone": prefix + "Hips"}}]}


def patroller(write):
    attack = "anim/enemies/clips/PatrollerAttack.json"  # animated by tools/characters/make_clips.py
    write("anim/enemies/PatrollerController.json", {
        "parameters": [{"name": "Walk", "type": "Float"}, {"name": "Attack", "type": "Trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Locomotion", "states": [
            {"name": "Locomotion", "loop": True, "blendTree": {"type": "1D", "parameter": "Walk", "children": [
                {"clip": "anim/player/clips/Idle.json", "threshold": 0},
                {"clip": "anim/player/clips/Walk.json", "threshold": 1.8},
                {"clip": "anim/player/clips/Run.json", "threshold": 3.6}]},
             "transitions": [{"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "IsTrue"}],
                              "duration": 0.1}]},
            {"name": "Attack", "clip": attack,
             "transitions": [{"to": "Locomotion", "exitTime": 1, "duration": 0.15}]}]}]})
    eyes = {"id": "patrollerEyes", "name": "Eyes", "position": [0, 0.14, 0.12]}
    bones, _ = body({"width": 1.0, "head": 1.0, "fist": 1.0}, "Patroller", "patroller", False, [("Head", eyes)])
    write("templates/enemies/Patroller.json", {"objects": [{
        "id": "patroller", "name": "Patroller", "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "NavAgent", "fields": {"speed": 1.8, "radius": 0.4, "height": 2, "angularSpeed": 120}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.2, "height": 2, "center": [0, 1, 0]}},
            {"type": "Animator", "fields": {"controller": "anim/enemies/PatrollerController.json",
                                            "humanBones": {b: "patroller" + b for b in HUMAN_BONES}}},
            {"type": "AudioSource", "fields": {"playOnLoad": False, "spatialMix": 1, "minDistance": 2}},
            {"type": "AI", "fields": {"PFOV": "patrollerEyes", "playerMask": ["Player"],
                                      "obstructionMask": ["Default", "Ground"]}}],
        "children": bones}]})


def brawler(write):
    strike = "anim/enemies/clips/BrawlerStrike.json"  # animated by tools/characters/make_clips.py
    bool_parameter = lambda name, default=False: {"name": name, "type": "Bool", "default": default}
    # A strike wins over walking and standing: the strike routine sets "Attack" and leaves "Idle".
    go = lambda to, parameter, unless=None: {
        "to": to, "duration": 0.1,
        "conditions": [{"parameter": parameter, "mode": "IsTrue"}] +
                      ([{"parameter": unless, "mode": "IsFalse"}] if unless else [])}
    write("anim/enemies/BrawlerController.json", {
        "parameters": [bool_parameter("Idle", True), bool_parameter("Walk"), bool_parameter("Attack")],
        "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "anim/player/clips/Idle.json", "loop": True,
             "transitions": [go("Strike", "Attack"), go("Walk", "Walk", "Attack")]},
            {"name": "Walk", "clip": "anim/player/clips/Run.json", "loop": True,
             "transitions": [go("Strike", "Attack"), go("Idle", "Idle", "Attack")]},
            {"name": "Strike", "clip": strike, "loop": True,
             "transitions": [go("Walk", "Walk", "Attack"), go("Idle", "Idle", "Attack")]}]}]})
    fist = {"id": "brawlerFist", "name": "Fist", "layer": "HitBox", "position": [0, -0.08, 0],
            "components": [
                {"type": "BoxCollider", "fields": {"triggerVolume": True, "size": [0.45, 0.45, 0.45]}},
                {"type": "AudioSource", "fields": {"playOnLoad": False, "spatialMix": 1}},
                {"type": "HitBox", "fields": {"Data": "data/enemies/BrawlerData.json",
                                              "soundHit": "audio/hits/hit_player.wav"}}]}
    bones, flashing = body({"width": 1.3, "head": 0.9, "fist": 1.8}, "Brawler", "brawler", True,
                           [("RightHand", fist)])
    write("data/enemies/BrawlerData.json", {"type": "AIData", "fields": {"Damage": 20, "Health": 100, "Speed": 3.5}})
    write("data/enemies/BrawlerSurface.json",
          {"type": "PhysicMaterial", "fields": {"name": "Character", "friction": 0.8, "bounce": 0}})
    write("templates/enemies/Brawler.json", {"objects": [{
        "id": "brawler", "name": "Brawler", "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "NavAgent", "fields": {"speed": 3.5, "acceleration": 20, "radius": 0.45, "height": 2}},
            {"type": "CapsuleCollider", "fields": {"radius": 0.35, "height": 2, "center": [0, 1, 0]}},
            {"type": "Animator", "fields": {"controller": "anim/enemies/BrawlerController.json",
                                            "humanBones": {b: "brawler" + b for b in HUMAN_BONES}}},
            {"type": "AudioSource", "fields": {"playOnLoad": False, "spatialMix": 1, "minDistance": 2}},
            {"type": "AIGrubble", "fields": {
                "jarak": 1.4, "Data": "data/enemies/BrawlerData.json",
                "Item": ["templates/enemies/HealthDrop.json", "templates/weapons/PistolAmmoBox.json",
                         "templates/weapons/RifleAmmoCan.json"],
                "attackSound": ["audio/weapons/melee_swing.wav"],
                "soundDead": ["audio/deaths/death_enemy_1.wav", "audio/deaths/death_enemy_2.wav"],
                "hitSound": ["audio/hits/hit_body.wav"],
                "onDead": [{"target": "brawler", "component": "RagdollManager", "operation": "Ragdoll"},
                           {"target": "brawler", "component": "AddPhysicMaterial", "operation": "DeadBody"}],
                "hitbox": "brawlerFist"}},
            {"type": "Health", "fields": {"blinkIntensity": 2, "blinkDuration": 0.3, "Meshes": flashing,
                                          "defaultColor": [1, 1, 1, 1]}},
            {"type": "AddPhysicMaterial", "fields": {"materialFisik": "data/enemies/BrawlerSurface.json"}},
            {"type": "RagdollManager"}],
        "children": bones}]})


def health_drop(write):
    cross = "data/gameplay/materials/HealthPickUp.json"
    write("templates/enemies/HealthDrop.json", {"objects": [{
        "name": "Health Drop", "layer": "Ignore Raycast",
        "components": [{"type": "BoxCollider", "fields": {"triggerVolume": True, "center": [0, 0.5, 0],
                                                          "size": [0.8, 1, 0.8]}},
                       {"type": "HealthItems", "fields": {"healthAmount": 25}}],
        "children": [mesh("Cross Bar", [0, 0.45, 0], [0.5, 0.16, 0.16], cross),
                     mesh("Cross Post", [0, 0.45, 0], [0.16, 0.5, 0.16], cross)]}]})


def documents():
    written = {}
    for make in (patroller, brawler, health_drop):
        make(written.__setitem__)
    return written


def stored_text(path):
    try:
        with open(path) as stored:
            return stored.read()
    except FileNotFoundError:
        return None


def write_or_check(documents, generator, description):
    """Writes each document under content/, or with --check names the files that differ from it."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--check", action="store_true", help="compare with the files instead of writing")
    args = parser.parse_args()
    differing = []
    for path, document in documents.items():
        full = os.path.join(CONTENT, path)
        text = json.dumps(document, indent=1) + "\n"
        if args.check:
            if stored_text(full) != text:
                differing.append(full)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            out.write(text)
    for full in differing:
        print(f"{full}: not what {generator} writes", file=sys.stderr)
    return 1 if differing else 0


if __name__ == "__main__":
    sys.exit(write_or_check(documents(), "tools/enemybodies/enemy_bodies.py", __doc__.splitlines()[0]))
