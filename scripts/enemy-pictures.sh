#!/bin/sh
# Takes the README's pictures of the ranged shooter and the jumping chaser in the arena, in a
# window under Xvfb at a fixed frame time, on a copy of the content where the player and one
# enemy stand where the moment happens in front of the camera: a shooter aiming with its tracer
# on the way to the player, and a jumper dropping off a platform along a navigation link.
# Run it after changing the enemies' templates or the arena (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stage PLAYER-X PLAYER-Z GROUP INDEX X Y Z HEADING: a fresh content copy with the player and the
# INDEX-th enemy of the arena's GROUP placed there (the group's later members left out).
stage() {
  rm -rf "$work/content"
  cp -r content "$work/content"
  python3 - "$work/content" "$@" <<'PYTHON'
import json, sys
root, player_x, player_z, group, index, x, y, z, heading = sys.argv[1:]
level_path = f"{root}/templates/PlayerTestLevel.json"
level = json.load(open(level_path))
for child in level["objects"][0]["children"]:
    if child.get("id") == "player":
        child["position"] = [float(player_x), 0, float(player_z)]
json.dump(level, open(level_path, "w"), indent=1)
arena_path = f"{root}/scenes/Arena.json"
arena = json.load(open(arena_path))
for child in arena["objects"][0]["children"]:
    if child.get("name") == group:
        kept = child["children"][: int(index) + 1]
        kept[-1]["position"] = [float(x), float(y), float(z)]
        kept[-1]["rotation"] = [0, float(heading), 0]
        child["children"] = kept
json.dump(arena, open(arena_path, "w"), indent=1)
PYTHON
}

# picture NAME FRAME SCRIPT-LINES: frame FRAME of the staged arena.
picture() {
  rm -rf "$work/saves"
  printf '%b' "$3" >"$work/script.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --dt 0.0166667 --seed 1 --data-dir "$work/saves" \
    --content "$work/content" --scene Arena --input-script "$work/script.txt" \
    --screenshot "$pictures/$1.png" --at-frame "$2"
}

# A shooter 12 m ahead: it halts at firing distance, aims for half a second and fires.
stage 0 0 Shooters 1 2.5 0 11.5 190
picture enemies-shooter-aiming 85 ""
# A jumper on the west platform of the gap yard, the player walking up from the south: once the
# player is within its stopping distance it flies down the climbing link at 10 m/s.
stage -24 8 Jumpers 0 -26 1 26 180
picture enemies-jumper-mid-link 388 "at 5\nhold Vertical 1 for 2\n"
