#!/usr/bin/env python3
"""Writes the weapon layer of the player's animation controller and the clips it plays.

The layer "Weapons" sits over the base layer's movement and animates the arms and the spine only:
a holding pose chosen by "WeaponIndex" (0 empty hands, 1 rifle, 2 pistol, 3 knife), the pick-up,
the reload, the melee swing and the sixteen weapon switches. Each action clip carries the events
the player root expects at its key moments; the reload and swing states carry the behaviours that
raise "IsReload" and "IsMeleeAttacking" while they play. The walk and run clips get their
footstep events. Standard library only; the output is the same on every run. Usage:

    tools/playeranim/weapon_layer.py [--content content]
"""

import argparse
import json
import os

CLIP_FOLDER = "anim/player/clips/weapons"
# Heard from the player's own audio source as the hand takes the item.
PICK_UP_SOUND = "audio/pickups/pickup_weapon.wav"

# Holster numbers: 1 and 2 the primary holsters on the back, 3 the secondary on the left thigh,
# 4 the melee holster on the back. (trigger number, holster numbers passed in order)
SWITCHES = {
    1: [1], 2: [2], 3: [1, 2], 4: [2, 1], 5: [3], 6: [1, 3], 7: [2, 3], 8: [3, 1],
    9: [3, 2], 10: [4], 11: [3, 4], 12: [1, 4], 13: [2, 4], 14: [4, 1], 15: [4, 2], 16: [4, 3],
}

# Where the right hand reaches for each holster: upper-arm and lower-arm rotations (degrees).
REACH = {
    1: ([-150.0, 0.0, 20.0], [-60.0, 0.0, 0.0]),   # over the right shoulder to the back
    2: ([-150.0, 0.0, 40.0], [-70.0, 0.0, 0.0]),   # over the shoulder, further across
    3: ([10.0, 0.0, -35.0], [-20.0, 0.0, 0.0]),    # down and across to the left thigh
    4: ([-120.0, 0.0, -10.0], [-80.0, 0.0, 0.0]),  # behind the neck
}

# Holding poses by "WeaponIndex": right upper arm, right lower arm, left upper arm, left lower arm.
HOLDS = {
    0: None,
    1: ([-50.0, 0.0, 10.0], [-40.0, 0.0, 0.0], [-55.0, 0.0, -25.0], [-50.0, 0.0, 0.0]),
    2: ([-75.0, 0.0, 5.0], [-10.0, 0.0, 0.0], [-70.0, 0.0, -20.0], [-15.0, 0.0, 0.0]),
    3: ([-30.0, 0.0, 15.0], [-60.0, 0.0, 0.0], [0.0, 0.0, -8.0], [-10.0, 0.0, 0.0]),
}

REST_UPPER = [2.0, 0.0, 6.0]
REST_LOWER = [-5.0, 0.0, 0.0]


def curve(bone, keys):
    return {"humanBone": bone, "property": "Rotation",
            "keys": [{"time": round(t, 4), "value": list(v)} for t, v in keys]}


def event(time, operation, number=None, asset=None):
    entry = {"time": round(time, 4), "operation": operation}
    if number is not None:
        entry["int"] = number
    if asset is not None:
        entry["asset"] = asset
    return entry


def switch_clip(holsters):
    """Reach for each holster in turn, then come back; one reach takes 0.5 s."""
    reach = 0.5
    duration = reach * len(holsters) + 0.2
    upper, lower, events = [(0.0, REST_UPPER)], [(0.0, REST_LOWER)], [event(0.0, "OnSwitchStart")]
    for i, holster in enumerate(holsters):
        start = i * reach
        arm, forearm = REACH[holster]
        upper += [(start + 0.25, arm), (start + reach, REST_UPPER)]
        lower += [(start + 0.25, forearm), (start + reach, REST_LOWER)]
        events.append(event(start + 0.25, "OnWeaponSwitch", holster))
    upper.append((duration, REST_UPPER))
    lower.append((duration, REST_LOWER))
    events.append(event(duration - 0.05, "OnSwitchEnd"))
    return {"duration": round(duration, 4),
            "curves": [curve("RightUpperArm", upper), curve("RightLowerArm", lower)], "events": events}


def reload_clip():
    duration = 1.6
    left_upper = [(0.0, [-55.0, 0.0, -25.0]), (0.4, [10.0, 0.0, -20.0]), (0.7, [15.0, 0.0, -25.0]),
                  (1.0, [-55.0, 0.0, -25.0]), (1.3, [-60.0, 0.0, -10.0]), (duration, [-55.0, 0.0, -25.0])]
    left_lower = [(0.0, [-50.0, 0.0, 0.0]), (0.4, [-20.0, 0.0, 0.0]), (0.7, [-30.0, 0.0, 0.0]),
                  (1.0, [-50.0, 0.0, 0.0]), (1.3, [-70.0, 0.0, 0.0]), (duration, [-50.0, 0.0, 0.0])]
    spine = [(0.0, [0.0, 0.0, 0.0]), (0.5, [12.0, 0.0, 0.0]), (1.2, [8.0, 0.0, 0.0]), (duration, [0.0, 0.0, 0.0])]
    return {"duration": duration,
            "curves": [curve("LeftUpperArm", left_upper), curve("LeftLowerArm", left_lower), curve("Spine", spine)],
            "events": [event(0.4, "OnMagOut"), event(1.0, "OnMagIn"), event(1.3, "OnBolt")]}


def melee_clip():
    duration = 0.7
    upper = [(0.0, [-30.0, 0.0, 15.0]), (0.2, [-140.0, 0.0, 40.0]), (0.35, [-60.0, 0.0, -30.0]),
             (0.5, [-20.0, 0.0, -40.0]), (duration, [-30.0, 0.0, 15.0])]
    lower = [(0.0, [-60.0, 0.0, 0.0]), (0.2, [-90.0, 0.0, 0.0]), (0.35, [-10.0, 0.0, 0.0]), (duration, [-60.0, 0.0, 0.0])]
    spine = [(0.0, [0.0, 0.0, 0.0]), (0.2, [0.0, -25.0, 0.0]), (0.35, [5.0, 30.0, 0.0]), (duration, [0.0, 0.0, 0.0])]
    return {"duration": duration,
            "curves": [curve("RightUpperArm", upper), curve("RightLowerArm", lower), curve("Spine", spine)],
            "events": [event(0.35, "OnMeleeAttack")]}


def pick_up_clip():
    duration = 0.8
    spine = [(0.0, [0.0, 0.0, 0.0]), (0.4, [45.0, 0.0, 0.0]), (duration, [0.0, 0.0, 0.0])]
    upper = [(0.0, REST_UPPER), (0.4, [-40.0, 0.0, 10.0]), (duration, REST_UPPER)]
    return {"duration": duration, "curves": [curve("Spine", spine), curve("RightUpperArm", upper)],
            "events": [event(0.4, "OnItemEquip"), event(0.4, "PlayOneShot", asset=PICK_UP_SOUND)]}


def hold_clip(pose):
    if pose is None:
        return {"duration": 1.0, "curves": []}
    right_upper, right_lower, left_upper, left_lower = pose
    return {"duration": 1.0,
            "curves": [curve(bone, [(0.0, value), (1.0, value)]) for bone, value in
                       (("RightUpperArm", right_upper), ("RightLowerArm", right_lower),
                        ("LeftUpperArm", left_upper), ("LeftLowerArm", left_lower))]}


def back_to_hold():
    return {"to": "Hold", "exitTime": 1, "duration": 0.1}


def on_trigger(state, trigger):
    return {"to": state, "conditions": [{"parameter": trigger, "mode": "IsTrue"}], "duration": 0.1}


def weapon_layer():
    hold_names = {0: "HoldNothing", 1: "HoldRifle", 2: "HoldPistol", 3: "HoldKnife"}
    hold = {"name": "Hold", "loop": True,
            "blendTree": {"type": "1D", "parameter": "WeaponIndex",
                          "children": [{"clip": f"{CLIP_FOLDER}/{hold_names[i]}.json", "threshold": i}
                                       for i in sorted(hold_names)]},
            "transitions": [on_trigger("PickUp", "ItemPickUp"), on_trigger("Reload", "Reload"),
                            on_trigger("MeleeAttack", "MeleeAttack")] +
                           [on_trigger(f"Switch{n}", f"Switch{n}") for n in sorted(SWITCHES)]}
    states = [hold,
              {"name": "PickUp", "clip": f"{CLIP_FOLDER}/PickUp.json", "transitions": [back_to_hold()]},
              {"name": "Reload", "clip": f"{CLIP_FOLDER}/Reload.json", "transitions": [back_to_hold()],
               "behaviours": [{"type": "WeaponReloadEvent"}]},
              {"name": "MeleeAttack", "clip": f"{CLIP_FOLDER}/MeleeAttack.json", "transitions": [back_to_hold()],
               "behaviours": [{"type": "VHMeleeAttackEvent"}]}]
    states += [{"name": f"Switch{n}", "clip": f"{CLIP_FOLDER}/Switch{n}.json", "transitions": [back_to_hold()]}
               for n in sorted(SWITCHES)]
    return {"name": "Weapons", "weight": 1, "ikPass": False, "defaultState": "Hold", "states": states}, hold_names


def clips(hold_names):
    written = {"PickUp": pick_up_clip(), "Reload": reload_clip(), "MeleeAttack": melee_clip()}
    for number, holsters in SWITCHES.items():
        written[f"Switch{number}"] = switch_clip(holsters)
    for index, name in hold_names.items():
        written[name] = hold_clip(HOLDS[index])
    return written


def add_footsteps(content, controller, clip_name, times):
    """The player's own copy of a movement clip (the enemies share the plain one) with footstep
    events, the curves written as they stand; the controller's movement plays the copy."""
    plain = f"anim/player/clips/{clip_name}.json"
    stepping = f"anim/player/clips/{clip_name}WithSteps.json"
    with open(os.path.join(content, plain)) as file:
        text = file.read()
    clip = json.loads(text)
    events = json.dumps([event(t * clip["duration"], "FootSteps") for t in times])
    write_text(os.path.join(content, stepping), text.rstrip()[:-1] + ',\n "events": ' + events + "}\n")
    for layer in controller["layers"]:
        for state in layer["states"]:
            for child in state.get("blendTree", {}).get("children", []):
                if child["clip"] == plain:
                    child["clip"] = stepping


def write_text(path, text):
    with open(path, "w") as file:
        file.write(text)


def write(path, document):
    with open(path, "w") as file:
        json.dump(document, file, indent=1)
        file.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--content", default="content")
    args = parser.parse_args()
    controller_path = os.path.join(args.content, "anim/player/PlayerController.json")
    with open(controller_path) as file:
        controller = json.load(file)
    layer, hold_names = weapon_layer()
    controller["layers"] = [existing for existing in controller["layers"] if existing["name"] != "Weapons"] + [layer]
    # A foot lands twice per cycle of the walk and the run, where the legs pass each other.
    add_footsteps(args.content, controller, "Walk", [0.25, 0.75])
    add_footsteps(args.content, controller, "Run", [0.25, 0.75])
    write(controller_path, controller)
    folder = os.path.join(args.content, CLIP_FOLDER)
    os.makedirs(folder, exist_ok=True)
    for name, clip in clips(hold_names).items():
        write(os.path.join(folder, name + ".json"), clip)


if __name__ == "__main__":
    main()
