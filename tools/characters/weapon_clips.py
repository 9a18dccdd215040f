"""The player's weapon-layer clips as keyframes, for tools/characters/make_clips.py to animate on the
player's rig.

The layer "Weapons" of anim/player/PlayerController.json plays them over the movement and moves
the arms and the spine only: a holding pose chosen by "WeaponIndex" (0 empty hands, 1 rifle,
2 pistol, 3 knife), the pick-up, the rifle's reload and the pistol's, the melee swing and the
sixteen weapon switches.
Each action clip's markers call the player root at its key moments; the layout is the one of
player_clips.py (length, (bone, property, keys), (time, marker)).
"""

FOLDER = "anim/player/clips/weapons"
# Heard from the player's own audio source as the hand takes the item.
PICK_UP_SOUND = "audio/pickups/pickup_weapon.wav"

# Holster numbers: 1 and 2 the primary holsters on the back, 3 the secondary on the left thigh,
# 4 the melee holster on the back. Trigger number -> the holsters reached for, in order.
SWITCHES = {
    1: [1], 2: [2], 3: [1, 2], 4: [2, 1], 5: [3], 6: [1, 3], 7: [2, 3], 8: [3, 1],
    9: [3, 2], 10: [4], 11: [3, 4], 12: [1, 4], 13: [2, 4], 14: [4, 1], 15: [4, 2], 16: [4, 3],
}

# Where the right hand reaches for each holster: upper-arm and lower-arm rotations (degrees).
REACH = {
    1: ([-150, 0, 20], [-60, 0, 0]),   # over the right shoulder to the back
    2: ([-150, 0, 40], [-70, 0, 0]),   # over the shoulder, further across
    3: ([10, 0, -35], [-20, 0, 0]),    # down and across to the left thigh
    4: ([-120, 0, -10], [-80, 0, 0]),  # behind the neck
}

# Holding poses by clip name: right upper arm, right lower arm, left upper arm, left lower arm.
HOLDS = {
    "HoldNothing": None,
    "HoldRifle": ([-50, 0, 10], [-40, 0, 0], [-55, 0, -25], [-50, 0, 0]),
    "HoldPistol": ([-75, 0, 5], [-10, 0, 0], [-70, 0, -20], [-15, 0, 0]),
    "HoldKnife": ([-30, 0, 15], [-60, 0, 0], [0, 0, -8], [-10, 0, 0]),
}

REST_UPPER = [2, 0, 6]
REST_LOWER = [-5, 0, 0]
# One reach for a holster: the hand gets there halfway, where it takes or leaves the weapon.
REACH_SECONDS = 0.5


def rotation(bone, keys):
    return (bone, "Rotation", keys)


def switch_clip(holsters):
    """Reach for each holster in turn, then come back; the switch ends just before the clip does."""
    duration = round(REACH_SECONDS * len(holsters) + 0.2, 4)
    upper, lower, events = [(0, REST_UPPER)], [(0, REST_LOWER)], [(0, "OnSwitchStart")]
    for i, holster in enumerate(holsters):
        start = i * REACH_SECONDS
        arm, forearm = REACH[holster]
        upper += [(start + REACH_SECONDS / 2, arm), (start + REACH_SECONDS, REST_UPPER)]
        lower += [(start + REACH_SECONDS / 2, forearm), (start + REACH_SECONDS, REST_LOWER)]
        events.append((start + REACH_SECONDS / 2, f"OnWeaponSwitch int={holster}"))
    upper.append((duration, REST_UPPER))
    lower.append((duration, REST_LOWER))
    events.append((round(duration - 0.05, 4), "OnSwitchEnd"))
    return duration, [rotation("RightUpperArm", upper), rotation("RightLowerArm", lower)], events


def reload_clip():
    """The left hand pulls the magazine, brings a new one up from the belt and works the bolt, while
    the right hand keeps the weapon up at the chest and tips it toward the left for the magazine."""
    return 1.6, [
        rotation("RightUpperArm", [(0, [-50, 0, 10]), (0.3, [-45, 0, 16]), (1.1, [-45, 0, 16]),
                                   (1.3, [-50, 0, 12]), (1.6, [-50, 0, 10])]),
        rotation("RightLowerArm", [(0, [-40, 0, 0]), (0.3, [-55, 0, 0]), (1.1, [-55, 0, 0]),
                                   (1.3, [-45, 0, 0]), (1.6, [-40, 0, 0])]),
        rotation("LeftUpperArm", [(0, [-55, 0, -25]), (0.4, [10, 0, -20]), (0.7, [15, 0, -25]),
                                  (1.0, [-55, 0, -25]), (1.3, [-60, 0, -10]), (1.6, [-55, 0, -25])]),
        rotation("LeftLowerArm", [(0, [-50, 0, 0]), (0.4, [-20, 0, 0]), (0.7, [-30, 0, 0]),
                                  (1.0, [-50, 0, 0]), (1.3, [-70, 0, 0]), (1.6, [-50, 0, 0])]),
        rotation("Spine", [(0, [0, 0, 0]), (0.5, [12, 0, 0]), (1.2, [8, 0, 0]), (1.6, [0, 0, 0])]),
    ], [(0.4, "OnMagOut"), (1.0, "OnMagIn"), (1.3, "OnBolt")]


def pistol_reload_clip():
    """The right hand brings the pistol in to the chest and tips it so the magazine drops out of the
    grip; the left hand fetches a new one from the belt, pushes it home and racks the slide, and
    the arms go back to the two-handed hold. Shorter than the rifle's: there is no bolt to reach."""
    return 1.2, [
        rotation("RightUpperArm", [(0, [-75, 0, 5]), (0.2, [-45, 0, 20]), (0.85, [-45, 0, 20]),
                                   (1.0, [-60, 0, 10]), (1.2, [-75, 0, 5])]),
        rotation("RightLowerArm", [(0, [-10, 0, 0]), (0.2, [-70, 0, 0]), (0.85, [-70, 0, 0]),
                                   (1.0, [-40, 0, 0]), (1.2, [-10, 0, 0])]),
        rotation("LeftUpperArm", [(0, [-70, 0, -20]), (0.3, [10, 0, -15]), (0.45, [12, 0, -20]),
                                  (0.65, [-40, 0, -30]), (0.9, [-50, 0, -15]), (1.2, [-70, 0, -20])]),
        rotation("LeftLowerArm", [(0, [-15, 0, 0]), (0.3, [-20, 0, 0]), (0.45, [-25, 0, 0]),
                                  (0.65, [-75, 0, 0]), (0.9, [-85, 0, 0]), (1.2, [-15, 0, 0])]),
        rotation("Spine", [(0, [0, 0, 0]), (0.3, [8, 0, 0]), (0.9, [5, 0, 0]), (1.2, [0, 0, 0])]),
    ], [(0.25, "OnMagOut"), (0.65, "OnMagIn"), (0.9, "OnBolt")]


def melee_clip():
    """Wind up over the right shoulder and cut across; the blade strikes at the middle of the cut."""
    return 0.7, [
        rotation("RightUpperArm", [(0, [-30, 0, 15]), (0.2, [-140, 0, 40]), (0.35, [-60, 0, -30]),
                                   (0.5, [-20, 0, -40]), (0.7, [-30, 0, 15])]),
        rotation("RightLowerArm", [(0, [-60, 0, 0]), (0.2, [-90, 0, 0]), (0.35, [-10, 0, 0]), (0.7, [-60, 0, 0])]),
        rotation("Spine", [(0, [0, 0, 0]), (0.2, [0, -25, 0]), (0.35, [5, 30, 0]), (0.7, [0, 0, 0])]),
    ], [(0.35, "OnMeleeAttack")]


def pick_up_clip():
    """Bend to the item; the hand takes it at the lowest point."""
    return 0.8, [
        rotation("Spine", [(0, [0, 0, 0]), (0.4, [45, 0, 0]), (0.8, [0, 0, 0])]),
        rotation("RightUpperArm", [(0, REST_UPPER), (0.4, [-40, 0, 10]), (0.8, REST_UPPER)]),
    ], [(0.4, "OnItemEquip"), (0.4, f"PlayOneShot asset={PICK_UP_SOUND}")]


def hold_clip(pose):
    if pose is None:
        return 1.0, [], []
    bones = ("RightUpperArm", "RightLowerArm", "LeftUpperArm", "LeftLowerArm")
    return 1.0, [rotation(bone, [(0, value), (1.0, value)]) for bone, value in zip(bones, pose)], []


def weapon_clips():
    clips = {"PickUp": pick_up_clip(), "Reload": reload_clip(), "ReloadPistol": pistol_reload_clip(),
             "MeleeAttack": melee_clip()}
    clips.update({f"Switch{number}": switch_clip(holsters) for number, holsters in SWITCHES.items()})
    clips.update({name: hold_clip(pose) for name, pose in HOLDS.items()})
    return {f"{FOLDER}/{name}.json": clip for name, clip in clips.items()}


WEAPON_CLIPS = weapon_clips()
