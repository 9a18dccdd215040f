#!/usr/bin/env python3
"""Writes the ranged shooter's and the jumping chaser's templates, the shooter's animation
controller and its clips. The shooter wears the player's rig (bones and limb meshes) in its own
colours and carries a rifle whose muzzle is its bulletSpawn; the jumper is a squat hopper.

Run from the repository root: python3 tools/enemytemplates/make_enemy_templates.py
"""

import copy
import json
import os

CONTENT = "content"
PLAYER = os.path.join(CONTENT, "templates", "Player.json")

# Player materials swapped for the shooter's, limb by limb.
SHOOTER_COLOURS = {
    "data/player/materials/Jacket.json": "data/enemies/materials/ShooterJacket.json",
    "data/player/materials/Trousers.json": "data/enemies/materials/ShooterTrousers.json",
    "data/player/materials/Visor.json": "data/enemies/materials/ShooterVisor.json",
}
MATERIALS = {
    "ShooterJacket": {"color": [0.55, 0.16, 0.12], "smoothness": 0.3},
    "ShooterTrousers": {"color": [0.22, 0.2, 0.18], "smoothness": 0.2},
    "ShooterVisor": {"color": [1.0, 0.55, 0.1], "smoothness": 0.8},
    "Gunmetal": {"color": [0.12, 0.12, 0.14], "smoothness": 0.6},
    "JumperHide": {"color": [0.35, 0.62, 0.2], "smoothness": 0.3},
    "JumperEye": {"color": [1.0, 0.95, 0.2], "smoothness": 0.9},
}
# Child objects of the player's rig that only the player's weapon handling uses.
PLAYER_ONLY = {"GroundChecker", "PrimarySlot1", "PrimarySlot2", "SecondarySlot", "MeleeSlot", "RightHandRef"}


def write(path, data):
    full = os.path.join(CONTENT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


def component(kind, **fields):
    return {"type": kind, "fields": fields}


def box(name, position, scale, material, rotation=None):
    shape = {"name": name, "position": position, "scale": scale,
             "components": [component("MeshDrawer", primitive="Box", sharedMaterial=material)]}
    if rotation:
        shape["rotation"] = rotation
    return shape


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for child in tree.get("children", []):
        found = find(child, name)
        if found:
            return found
    return None


def strip_player_parts(tree):
    tree["children"] = [strip_player_parts(child) for child in tree.get("children", [])
                        if child.get("name") not in PLAYER_ONLY]
    for part in tree.get("components", []):
        material = part.get("fields", {}).get("sharedMaterial")
        if material in SHOOTER_COLOURS:
            part["fields"]["sharedMaterial"] = SHOOTER_COLOURS[material]
    return tree


def mesh_ids(tree, found):
    """Gives every limb mesh an id, so that Health can flash it."""
    if any(part["type"] == "MeshDrawer" for part in tree.get("components", [])):
        tree["id"] = "mesh_" + tree["name"]
        found.append(tree["id"])
    for child in tree.get("children", []):
        mesh_ids(child, found)
    return found


def rifle():
    metal = "data/enemies/materials/Gunmetal.json"
    return {
        "id": "rifle", "name": "Rifle", "position": [0, -0.1, 0.05], "rotation": [90, 0, 0],
        "children": [
            box("Stock", [0, 0, -0.18], [0.05, 0.09, 0.2], metal),
            box("Receiver", [0, 0.01, 0.06], [0.06, 0.1, 0.3], metal),
            box("Magazine", [0, -0.09, 0.1], [0.04, 0.12, 0.06], metal),
            box("Barrel", [0, 0.03, 0.38], [0.025, 0.025, 0.36], metal),
            {"id": "muzzle", "name": "Muzzle", "position": [0, 0.03, 0.58],
             "components": [component(
                 "ParticleSystem", duration=0.05, playOnLoad=False, lifetime=[0.04, 0.08],
                 birthSpeed=[1, 3], birthSize=[0.08, 0.16], birthColor=[1, 0.85, 0.4, 1],
                 endColor=[1, 0.35, 0.05, 0], shapeAngle=20, bursts=[{"time": 0, "count": 12}],
                 maxParticles=24)]},
        ],
    }


def shooter():
    with open(PLAYER) as source:
        player = json.load(source)["objects"][0]
    animator = copy.deepcopy(player["components"][0])
    animator["fields"]["controller"] = "anim/shooter/ShooterController.json"
    hips = strip_player_parts(copy.deepcopy(find(player, "Hips")))
    find(hips, "RightHand")["children"].append(rifle())
    meshes = mesh_ids(hips, [])
    root = {
        "id": "shooter", "name": "Shooter", "tag": "Untagged", "layer": "Enemy",
        "components": [
            animator,
            component("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
            component("Rigidbody", mass=70, kinematic=True),
            component("NavAgent", speed=3.5, acceleration=12, radius=0.4, height=1.8, angularSpeed=360),
            component("AudioSource", playOnLoad=False, spatialMix=1),
            component("Health", blinkIntensity=1.5, blinkDuration=0.15, Meshes=meshes,
                      defaultColor=[0, 0, 0, 0]),
            component("AIShooter", headWeight=1, bodyWeight=0.6, Y=1.5, minDistance=2,
                      Data="data/enemies/Shooter.json", detectionRange=20, stoppingDistance=10,
                      aimTime=0.5, reloadTime=2, maxAmmo=10, bulletSpawn="muzzle",
                      muzzleFlash="muzzle", fireSound="audio/weapons/shot_enemy.wav",
                      soundDead=["audio/deaths/death_enemy_1.wav", "audio/deaths/death_enemy_2.wav"],
                      hitSound=["audio/hits/hit_body.wav"]),
            component("AIChangeColor"),
        ],
        "children": [hips],
    }
    return {"objects": [root]}


def jumper():
    hide = "data/enemies/materials/JumperHide.json"
    eye = "data/enemies/materials/JumperEye.json"

    def sphere(name, position, scale, material):
        return {"name": name, "position": position, "scale": scale,
                "components": [component("MeshDrawer", primitive="Sphere", sharedMaterial=material)]}

    root = {
        "id": "jumper", "name": "Jumper", "layer": "Enemy",
        "components": [
            # No gravity: between jumps the agent places the body, during one the body flies straight.
            component("Rigidbody", mass=40, gravityOn=False, constraints="Rotation"),
            component("NavAgent", speed=4.5, acceleration=14, radius=0.4, height=1.2, angularSpeed=360,
                      autoCrossLinks=False),
            component("AIEnemy", detectionRange=20, stoppingDistance=10, jumpForce=10),
            component("AIChangeColor"),
            component("SoundIdleEnemy"),
        ],
        "children": [
            # The solid part rides high, so that a straight flight over a ledge's edge clears it.
            {"name": "Body", "position": [0, 0.8, 0],
             "components": [component("SphereCollider", radius=0.4)],
             "children": [sphere("Hide", [0, 0, 0], [0.85, 0.7, 0.95], hide),
                          sphere("LeftEye", [-0.16, 0.14, 0.36], [0.14, 0.14, 0.1], eye),
                          sphere("RightEye", [0.16, 0.14, 0.36], [0.14, 0.14, 0.1], eye)]},
            sphere("LeftFoot", [-0.22, 0.18, 0.05], [0.22, 0.3, 0.32], hide),
            sphere("RightFoot", [0.22, 0.18, 0.05], [0.22, 0.3, 0.32], hide),
            # What tells the jumper it stands on ground: untagged colliders only. It reaches below
            # the feet, as the mesh the agent stands on lies up to a cell above the floor.
            {"name": "GroundTrigger", "position": [0, 0.05, 0],
             "components": [component("SphereCollider", radius=0.25, triggerVolume=True)]},
        ],
    }
    return {"objects": [root]}


def curve(bone, *keys):
    return {"humanBone": bone, "property": "Rotation",
            "keys": [{"time": time, "value": value} for time, value in keys]}


# The rifle held at the shoulder: right arm forward, left arm across to the fore-end.
AIM_ARMS = [
    curve("RightUpperArm", (0, [-75, 10, 0])),
    curve("RightLowerArm", (0, [-20, 0, 0])),
    curve("LeftUpperArm", (0, [-70, -35, 0])),
    curve("LeftLowerArm", (0, [-35, 0, 0])),
]


def clips():
    aim = {"duration": 1.0, "curves": AIM_ARMS + [curve("Spine", (0, [0, 0, 0]), (0.5, [2, 0, 0]), (1, [0, 0, 0]))],
           "events": []}
    swing = lambda bone, angle: curve(bone, (0, [angle, 0, 0]), (0.3, [-angle, 0, 0]), (0.6, [angle, 0, 0]))
    run = {"duration": 0.6,
           "curves": [curve("RightUpperArm", (0, [-40, 10, 0])), curve("RightLowerArm", (0, [-50, 0, 0])),
                      curve("LeftUpperArm", (0, [-35, -30, 0])), curve("LeftLowerArm", (0, [-60, 0, 0])),
                      curve("Spine", (0, [8, 0, 0])),
                      swing("LeftUpperLeg", -35), swing("RightUpperLeg", 35),
                      curve("LeftLowerLeg", (0, [10, 0, 0]), (0.15, [55, 0, 0]), (0.3, [10, 0, 0])),
                      curve("RightLowerLeg", (0.3, [10, 0, 0]), (0.45, [55, 0, 0]), (0.6, [10, 0, 0]))],
           "events": []}
    shot = {"duration": 0.3,
            "curves": [curve("RightUpperArm", (0, [-85, 10, 0]), (0.08, [-75, 10, 0])),
                       curve("RightLowerArm", (0, [-28, 0, 0]), (0.1, [-20, 0, 0])),
                       curve("LeftUpperArm", (0, [-78, -35, 0]), (0.08, [-70, -35, 0])),
                       curve("LeftLowerArm", (0, [-35, 0, 0])),
                       curve("Spine", (0, [-4, 0, 0]), (0.12, [0, 0, 0]))],
            # The shooter aims anew only once the shot has played out.
            "events": [{"time": 0.28, "operation": "FinishTargeting"}]}
    reload = {"duration": 2.2,
              "curves": [curve("RightUpperArm", (0, [-75, 10, 0]), (0.4, [-45, 20, 0]), (1.8, [-45, 20, 0]),
                               (2.2, [-75, 10, 0])),
                         curve("RightLowerArm", (0, [-20, 0, 0]), (0.4, [-70, 0, 0]), (1.8, [-70, 0, 0]),
                               (2.2, [-20, 0, 0])),
                         curve("LeftUpperArm", (0, [-70, -35, 0]), (0.6, [-20, -10, 0]), (1.0, [-55, -30, 0]),
                               (1.4, [-20, -10, 0]), (2.2, [-70, -35, 0])),
                         curve("LeftLowerArm", (0, [-35, 0, 0]), (0.6, [-80, 0, 0]), (1.4, [-80, 0, 0]),
                               (2.2, [-35, 0, 0])),
                         curve("Head", (0, [0, 0, 0]), (0.5, [20, 0, 0]), (1.8, [20, 0, 0]), (2.2, [0, 0, 0]))],
              # After the shooter's own 2 s wait, so that the magazine is full when it is called.
              "events": [{"time": 2.1, "operation": "FinishReloading"}]}
    return {"Aim": aim, "Run": run, "Shot": shot, "Reload": reload}


def controller():
    def parameter(name, kind):
        return {"name": name, "type": kind}

    def state(name, loop, transitions):
        return {"name": name, "clip": f"anim/shooter/clips/{name}.json", "loop": loop, "transitions": transitions}

    def when(parameter_name, mode):
        return {"parameter": parameter_name, "mode": mode}

    to_shot = {"to": "Shot", "conditions": [when("Shoot", "IsTrue")], "duration": 0.05}
    to_reload = {"to": "Reload", "conditions": [when("Reload", "IsTrue")], "duration": 0.1}
    return {
        "parameters": [parameter("isRunning", "Bool"), parameter("Shoot", "Trigger"),
                       parameter("Reload", "Trigger"), parameter("Idle", "Bool"),
                       parameter("Walk", "Bool"), parameter("Attack", "Bool")],
        "layers": [{
            "name": "Base Layer", "ikPass": True, "defaultState": "Aim",
            "states": [
                state("Aim", True, [{"to": "Run", "conditions": [when("isRunning", "IsTrue")], "duration": 0.15},
                                    to_shot, to_reload]),
                state("Run", True, [{"to": "Aim", "conditions": [when("isRunning", "IsFalse")], "duration": 0.15},
                                    to_shot, to_reload]),
                state("Shot", False, [{"to": "Aim", "exitTime": 1, "duration": 0.02}, to_reload]),
                state("Reload", False, [{"to": "Aim", "exitTime": 1, "duration": 0.1}]),
            ],
        }],
    }


def main():
    for name, fields in MATERIALS.items():
        write(f"data/enemies/materials/{name}.json", {"type": "Material", "fields": fields})
    write("data/enemies/Shooter.json", {"type": "AIData", "fields": {"Damage": 10, "Health": 100}})
    for name, clip in clips().items():
        write(f"anim/shooter/clips/{name}.json", clip)
    write("anim/shooter/ShooterController.json", controller())
    write("templates/enemies/Shooter.json", shooter())
    write("templates/enemies/Jumper.json", jumper())


if __name__ == "__main__":
    main()
