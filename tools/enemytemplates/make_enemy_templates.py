#!/usr/bin/env python3
"""Writes the ranged shooter's and the jumping chaser's templates and the shooter's animation
controller (its clips are animated by tools/characters/make_clips.py). The shooter has the humanoid rig of the other enemies (with the bodies,
colliders and joints of its ragdoll) bending its own skinned body and carries a rifle whose muzzle is its
bulletSpawn; the jumper is a squat hopper.

Run from the repository root: python3 tools/enemytemplates/make_enemy_templates.py [--check]
(--check compares what it would write with the files and names those that differ, writing nothing).
"""

import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "enemybodies"))
import enemy_bodies  # noqa: E402  (the enemies' shared rig)

CONTENT = "content"
# The hopper is a metre tall: from here on it is as few pixels high as a man at the humanoid bodies'
# far distance, so its lower-poly mesh stands in from here.
JUMPER_FAR_DISTANCE = round(enemy_bodies.FAR_BODY_DISTANCE * 1.0 / 1.8)

MATERIALS = {
    "Gunmetal": {"color": [0.12, 0.12, 0.14], "smoothness": 0.6},
    "Tracer": {"color": [1.0, 0.6, 0.15], "smoothness": 1.0},
}


def component(kind, **fields):
    return {"type": kind, "fields": fields}


def box(name, position, scale, material, rotation=None):
    shape = {"name": name, "position": position, "scale": scale,
             "components": [component("MeshDrawer", primitive="Box", sharedMaterial=material)]}
    if rotation:
        shape["rotation"] = rotation
    return shape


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
    bones, flashing = enemy_bodies.body({"width": 1.05, "head": 1.0, "fist": 1.0}, "Shooter", "shooter", True,
                                        [("RightHand", rifle())])
    root = {
        "id": "shooter", "name": "Shooter", "tag": "Enemy", "layer": "Enemy",
        "components": [
            component("NavAgent", speed=3.5, acceleration=12, radius=0.4, height=1.8, angularSpeed=360),
            component("CapsuleCollider", radius=0.35, height=1.8, center=[0, 0.9, 0]),
            component("Animator", controller="anim/shooter/ShooterController.json",
                      humanBones={bone: "shooter" + bone for bone in enemy_bodies.HUMAN_BONES}),
            component("AudioSource", playOnLoad=False, spatialMix=1, minDistance=2),
            component("AIShooter", headWeight=1, bodyWeight=0.6, Y=1.5, minDistance=2,
                      Data="data/enemies/Shooter.json", detectionRange=20, stoppingDistance=10,
                      aimTime=0.5, reloadTime=2, maxAmmo=10,
                      bulletPrefab="templates/enemies/ShooterBullet.json", bulletSpawn="muzzle",
                      muzzleFlash="muzzle", fireSound="audio/weapons/shot_enemy.wav",
                      soundDead=["audio/deaths/death_enemy_1.wav", "audio/deaths/death_enemy_2.wav"],
                      hitSound=["audio/hits/hit_body.wav"], dropItems=["templates/enemies/HealthDrop.json"],
                      ondead=[{"target": "shooter", "component": "RagdollManager", "operation": "Ragdoll"},
                              {"target": "shooter", "component": "AddPhysicMaterial", "operation": "DeadBody"}]),
            # After the shooter, which writes the starting health that Health takes as its maximum.
            component("Health", blinkIntensity=2, blinkDuration=0.3, Meshes=flashing,
                      defaultColor=[1, 1, 1, 1]),
            component("AddPhysicMaterial", materialFisik="data/enemies/BrawlerSurface.json"),
            component("RagdollManager"),
            component("AIChangeColor"),
        ],
        "children": bones,
    }
    return {"objects": [root]}


def projectile():
    """The shooter's bullet: a glowing tracer that flies straight and hurts the player it strikes."""
    return {"objects": [{
        "name": "Shooter Bullet", "layer": "Projectile",
        "components": [
            # Its hit sound plays from the effect left where it struck: the bullet's own source
            # goes with it at the end of that frame and would cut the sound to a click.
            component("HitImpact", Data="data/enemies/Shooter.json", speed=30, lifetime=2,
                      fleshHitEffect="templates/weapons/effects/PlayerHit.json"),
            component("AudioSource", playOnLoad=False, spatialMix=1),
        ],
        "children": [{"name": "Tracer", "scale": [0.06, 0.06, 0.35],
                      "components": [component("MeshDrawer", primitive="Sphere",
                                               sharedMaterial="data/enemies/materials/Tracer.json")]}],
    }]}


def jumper():
    root = {
        # Tagged all through, so that one jumper's body is never another's ground.
        "id": "jumper", "name": "Jumper", "tag": "Enemy", "layer": "Enemy",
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
            # Enemies pass through each other (the project's physics settings), so two jumpers
            # crossing one link from either end never stop each other in mid-air.
            {"name": "Body", "tag": "Enemy", "position": [0, 0.8, 0],
             "components": [component("SphereCollider", radius=0.4)]},
            # Hide, eyes and feet: one mesh made by tools/characters.
            {"name": "Model", "tag": "Enemy",
             "components": [component("MeshDrawer", mesh="meshes/characters/Jumper.glb",
                                      farMesh="meshes/characters/JumperFar.glb",
                                      farDistance=JUMPER_FAR_DISTANCE)]},
            # What tells the jumper it stands on ground: untagged colliders only. It reaches below
            # the feet, as the mesh the agent stands on lies up to a cell above the floor; on the
            # layer rays ignore, so it does not stop the player's bullets.
            {"name": "GroundTrigger", "tag": "Enemy", "layer": "Ignore Raycast", "position": [0, 0.05, 0],
             "components": [component("SphereCollider", radius=0.25, triggerVolume=True)]},
        ],
    }
    return {"objects": [root]}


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


ARENA = "scenes/Arena.json"
LEDGE = "data/player/materials/Ledge.json"
PLATFORM_TOP = 1.0  # metres above the arena's ground


def block(name, center, size):
    return {"name": name, "position": center, "scale": size,
            "components": [component("MeshDrawer", primitive="Box", sharedMaterial=LEDGE),
                           component("BoxCollider")]}


def link(name, start, end, both_ways):
    return {"name": name, "components": [component("NavLink", startPoint=start, endPoint=end,
                                                   biDirectional=both_ways)]}


def gap_yard():
    """Two platforms a metre high with a 3 m gap between them in the arena's north-west: a
    two-way link up from the ground onto the west one, two two-way links across the gap, and a
    one-way drop from the east one back to the ground. Only the jumpers cross them."""
    top = PLATFORM_TOP
    half = top / 2
    return {"name": "Gap Yard", "children": [
        block("West Platform", [-25.25, half, 30], [7.5, top, 16]),
        block("East Platform", [-14.75, half, 30], [7.5, top, 16]),
        link("Climb West", [-25, 0, 20.4], [-25, top, 22.6], True),
        link("Gap Crossing South", [-22.2, top, 26], [-17.8, top, 26], True),
        link("Gap Crossing North", [-22.2, top, 34], [-17.8, top, 34], True),
        link("Drop East", [-15, top, 22.6], [-15, 0, 20.4], False),
    ]}


def placed(template, name, position, facing, overrides=None):
    instance = {"template": template, "name": name, "position": position, "rotation": [0, facing, 0]}
    if overrides:
        instance["components"] = overrides
    return instance


SHOOTERS = [([24, 0, 30], 225), ([-24, 0, 4], 90), ([22, 0, -20], 300)]
JUMPERS = [([-26, PLATFORM_TOP, 27], 90), ([-14, PLATFORM_TOP, 33], 270), ([-25, 0, 16], 0), ([-15, 0, 16], 0)]


def arena_groups():
    shooters = {"name": "Shooters", "children": [
        placed("templates/enemies/Shooter.json", f"Shooter {i + 1}", position, facing)
        for i, (position, facing) in enumerate(SHOOTERS)]}
    jumpers = {"name": "Jumpers", "children": [
        placed("templates/enemies/Jumper.json", f"Jumper {i + 1}", position, facing,
               [component("AIEnemy", target="level/Player")])
        for i, (position, facing) in enumerate(JUMPERS)]}
    return [gap_yard(), shooters, jumpers]


def arena_with_groups():
    """The arena with this tool's groups put (or put back) under its root, each where it already
    stands (a new one at the end), the rest left alone: running the tool twice changes nothing."""
    with open(os.path.join(CONTENT, ARENA)) as source:
        scene = json.load(source)
    children = scene["objects"][0]["children"]
    for group in arena_groups():
        places = [index for index, child in enumerate(children) if child.get("name") == group["name"]]
        if places:
            children[places[0]] = group
        else:
            children.append(group)
    return scene


def documents():
    """Every file this tool writes, by its path under content/."""
    written = {f"data/enemies/materials/{name}.json": {"type": "Material", "fields": fields}
               for name, fields in MATERIALS.items()}
    written["data/enemies/Shooter.json"] = {"type": "AIData", "fields": {"Damage": 10, "Health": 100}}
    written["anim/shooter/ShooterController.json"] = controller()
    written["templates/enemies/Shooter.json"] = shooter()
    written["templates/enemies/ShooterBullet.json"] = projectile()
    written["templates/enemies/Jumper.json"] = jumper()
    written[ARENA] = arena_with_groups()
    return written


if __name__ == "__main__":
    sys.exit(enemy_bodies.write_or_check(documents(), "tools/enemytemplates/make_enemy_templates.py",
                                         __doc__.splitlines()[0]))
