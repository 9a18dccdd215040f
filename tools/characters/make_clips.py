"""Animates the characters' clips in Blender and writes them in the game's clip format.

Each clip is an action on the rig of the kind it was made for (the rig tools/characters/
make_characters.py skins the kind's body to): rotation keys on the bones, in degrees about the
bone's own axes, applied z first, then x, then y, as the game's animator applies them; location
keys where a clip moves a bone (the hips' bob), as offsets from the bone's rest place; and a pose
marker for each animation event, named after the operation it calls with its arguments after it
("DamageTarget float=10"). The clip files are read back from the actions: their keys, the
markers as events and the clip's length. Frames are two-hundredths of a second. The player's
clips are in player_clips.py, its weapon layer's (holding, reload, pick-up, swing, switches) in
weapon_clips.py.
Run from the repository root (needs Blender, `scripts/deps.sh --tools`):
    blender -b --factory-startup --python tools/characters/make_clips.py -- content
"""

import json
import math
import os
import sys

import bpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_characters as characters  # noqa: E402  (the rigs)
from player_clips import PLAYER_CLIPS  # noqa: E402
from weapon_clips import WEAPON_CLIPS  # noqa: E402

FPS = 200


def keys(*pairs):
    return list(pairs)


def swing(angle):
    return keys((0, [angle, 0, 0]), (0.3, [-angle, 0, 0]), (0.6, [angle, 0, 0]))


# The rifle held at the shoulder: right arm forward, left arm across to the fore-end.
AIM_ARMS = [
    ("RightUpperArm", keys((0, [-75, 10, 0]))),
    ("RightLowerArm", keys((0, [-20, 0, 0]))),
    ("LeftUpperArm", keys((0, [-70, -35, 0]))),
    ("LeftLowerArm", keys((0, [-35, 0, 0]))),
]

# path -> (kind whose rig it is made on, length in seconds, bone curves, events as (time, marker))
CLIPS = {
    "anim/enemies/clips/PatrollerAttack.json": ("Patroller", 1.0, [
        ("RightUpperArm", keys((0, [0, 0, 0]), (0.3, [-100, 0, 10]), (0.55, [-80, -20, 0]), (1.0, [0, 0, 0]))),
        ("LeftUpperArm", keys((0, [0, 0, 0]), (0.3, [-90, 0, -10]), (0.55, [-75, 20, 0]), (1.0, [0, 0, 0]))),
        ("Chest", keys((0, [0, 0, 0]), (0.45, [12, 0, 0]), (1.0, [0, 0, 0]))),
    ], [(0.25, "AudioEvent asset=audio/weapons/melee_swing.wav"), (0.5, "DamageTarget float=10")]),
    "anim/enemies/clips/BrawlerStrike.json": ("Brawler", 1.5, [
        ("RightUpperArm", keys((0, [0, 0, 0]), (0.4, [-40, 0, 30]), (0.6, [-95, -15, 0]), (0.9, [-95, -15, 0]),
                               (1.5, [0, 0, 0]))),
        ("RightLowerArm", keys((0, [0, 0, 0]), (0.4, [-70, 0, 0]), (0.6, [-5, 0, 0]), (0.9, [-5, 0, 0]),
                               (1.5, [0, 0, 0]))),
        ("Chest", keys((0, [0, 0, 0]), (0.4, [0, 25, 0]), (0.6, [10, -20, 0]), (1.5, [0, 0, 0]))),
        ("LeftUpperArm", keys((0, [0, 0, 0]), (0.4, [-50, 0, -20]), (1.5, [0, 0, 0]))),
    ], [(0.55, "HitBoxActive"), (0.85, "HitBoxNonActive")]),
    "anim/shooter/clips/Aim.json": ("Shooter", 1.0, AIM_ARMS + [
        ("Spine", keys((0, [0, 0, 0]), (0.5, [2, 0, 0]), (1, [0, 0, 0]))),
    ], []),
    "anim/shooter/clips/Run.json": ("Shooter", 0.6, [
        ("RightUpperArm", keys((0, [-40, 10, 0]))), ("RightLowerArm", keys((0, [-50, 0, 0]))),
        ("LeftUpperArm", keys((0, [-35, -30, 0]))), ("LeftLowerArm", keys((0, [-60, 0, 0]))),
        ("Spine", keys((0, [8, 0, 0]))),
        ("LeftUpperLeg", swing(-35)), ("RightUpperLeg", swing(35)),
        ("LeftLowerLeg", keys((0, [10, 0, 0]), (0.15, [55, 0, 0]), (0.3, [10, 0, 0]))),
        ("RightLowerLeg", keys((0.3, [10, 0, 0]), (0.45, [55, 0, 0]), (0.6, [10, 0, 0]))),
    ], []),
    # The shooter aims anew only once the shot has played out.
    "anim/shooter/clips/Shot.json": ("Shooter", 0.3, [
        ("RightUpperArm", keys((0, [-85, 10, 0]), (0.08, [-75, 10, 0]))),
        ("RightLowerArm", keys((0, [-28, 0, 0]), (0.1, [-20, 0, 0]))),
        ("LeftUpperArm", keys((0, [-78, -35, 0]), (0.08, [-70, -35, 0]))),
        ("LeftLowerArm", keys((0, [-35, 0, 0]))),
        ("Spine", keys((0, [-4, 0, 0]), (0.12, [0, 0, 0]))),
    ], [(0.28, "FinishTargeting")]),
    # Finished after the shooter's own 2 s wait, so that the magazine is full when it is called.
    "anim/shooter/clips/Reload.json": ("Shooter", 2.2, [
        ("RightUpperArm", keys((0, [-75, 10, 0]), (0.4, [-45, 20, 0]), (1.8, [-45, 20, 0]), (2.2, [-75, 10, 0]))),
        ("RightLowerArm", keys((0, [-20, 0, 0]), (0.4, [-70, 0, 0]), (1.8, [-70, 0, 0]), (2.2, [-20, 0, 0]))),
        ("LeftUpperArm", keys((0, [-70, -35, 0]), (0.6, [-20, -10, 0]), (1.0, [-55, -30, 0]), (1.4, [-20, -10, 0]),
                              (2.2, [-70, -35, 0]))),
        ("LeftLowerArm", keys((0, [-35, 0, 0]), (0.6, [-80, 0, 0]), (1.4, [-80, 0, 0]), (2.2, [-35, 0, 0]))),
        ("Head", keys((0, [0, 0, 0]), (0.5, [20, 0, 0]), (1.8, [20, 0, 0]), (2.2, [0, 0, 0]))),
    ], [(2.1, "FinishReloading")]),
}


def rest_place(skeleton, bone):
    """Where a bone rests in its parent, in the engine's axes (a bone's own axes at rest)."""
    parent, position = skeleton[bone]
    origin = skeleton[parent][1] if parent else [0, 0, 0]
    return [a - b for a, b in zip(position, origin)]


def animate(rig, skeleton, name, curves, events):
    """An action on `rig`: the curves' keys on its pose bones, the events as pose markers."""
    rig.animation_data_create()
    action = bpy.data.actions.new(name)
    rig.animation_data.action = action
    for bone, prop, bone_keys in curves:
        pose = rig.pose.bones[bone]
        pose.rotation_mode = "ZXY"  # z first, then x, then y
        for time, value in bone_keys:
            if prop == "Rotation":
                pose.rotation_euler = [math.radians(angle) for angle in value]
                pose.keyframe_insert("rotation_euler", frame=time * FPS, group=bone)
            else:
                pose.location = [a - b for a, b in zip(value, rest_place(skeleton, bone))]
                pose.keyframe_insert("location", frame=time * FPS, group=bone)
    for fcurve in action.fcurves:
        for point in fcurve.keyframe_points:
            point.interpolation = "LINEAR"
    for time, marker in events:
        action.pose_markers.new(marker).frame = round(time * FPS)
    return action


def event(marker):
    """A pose marker's name as a clip event: the operation, then its named arguments."""
    operation, *arguments = marker.name.split(" ")
    result = {"time": marker.frame / FPS, "operation": operation}
    for argument in arguments:
        key, value = argument.split("=", 1)
        try:
            result[key] = number(float(value), 6)
        except ValueError:
            result[key] = value
    return result


def number(value, places):
    rounded = round(value, places)
    return int(rounded) if rounded == int(rounded) else rounded


def clip_document(action, skeleton, duration):
    """The game's clip format, read back from the action."""
    curves = {}
    for fcurve in action.fcurves:
        bone = fcurve.data_path.split('"')[1]
        rotation = fcurve.data_path.endswith("rotation_euler")
        prop = "Rotation" if rotation else "Position"
        for point in fcurve.keyframe_points:
            frame, value = point.co
            key = curves.setdefault((bone, prop), {}).setdefault(round(frame), [0, 0, 0])
            axis = fcurve.array_index
            key[axis] = number(math.degrees(value), 3) if rotation else \
                number(rest_place(skeleton, bone)[axis] + value, 5)
    return {
        "duration": duration,
        "curves": [{"humanBone": bone, "property": prop,
                    "keys": [{"time": number(frame / FPS, 4), "value": value} for frame, value in frames.items()]}
                   for (bone, prop), frames in curves.items()],
        "events": [event(marker) for marker in sorted(action.pose_markers, key=lambda m: m.frame)],
    }


def main():
    arguments = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    content = arguments[0] if arguments else "content"
    clips = dict(CLIPS)
    clips.update({path: ("Player", duration, curves, events)
                  for path, (duration, curves, events) in {**PLAYER_CLIPS, **WEAPON_CLIPS}.items()})
    for path, (kind, duration, curves, events) in clips.items():
        characters.clear_scene()
        skeleton = characters.read_skeleton(os.path.join(content, characters.KINDS[kind][0]))
        rig = characters.armature(f"{kind}Skeleton", skeleton)
        curves = [curve if len(curve) == 3 else (curve[0], "Rotation", curve[1]) for curve in curves]
        action = animate(rig, skeleton, os.path.splitext(os.path.basename(path))[0], curves, events)
        full = os.path.join(content, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as out:
            json.dump(clip_document(action, skeleton, duration), out, indent=1)
            out.write("\n")


main()
