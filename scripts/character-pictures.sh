#!/bin/sh
# Takes the pictures of the characters' skinned bodies (docs/images/characters-*.png): each enemy
# kind of the arena standing, then moving, a few metres in front of the player, and the player
# walking off. In a window under Xvfb at a fixed frame time, on a copy
# of the content where the player and one enemy stand where the camera sees them; the camera
# follows the player from behind.
# Run it after changing tools/characters or the characters' templates (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# stage GROUP X Z HEADING: a fresh content copy with the player at the arena's centre and the first
# enemy of the arena's GROUP at (X, 0, Z) turned HEADING degrees; the other enemies are left out
# but for the first brawler, which the development damage key needs, left at the far end.
stage() {
  rm -rf "$work/content"
  cp -r content "$work/content"
  python3 - "$work/content" "$@" <<'PYTHON'
import json, sys
root, group, x, z, heading = sys.argv[1:]
level_path = f"{root}/templates/PlayerTestLevel.json"
level = json.load(open(level_path))
for child in level["objects"][0]["children"]:
    if child.get("id") == "player":
        child["position"] = [0, 0, 0]
json.dump(level, open(level_path, "w"), indent=1)
arena_path = f"{root}/scenes/Arena.json"
arena = json.load(open(arena_path))
for child in arena["objects"][0]["children"]:
    if child.get("name") in ("Patrollers", "Brawlers", "Shooters", "Jumpers", "Husks", "Spawners"):
        chosen = child.get("name") == group
        kept = child["children"][:1] if chosen or child.get("name") == "Brawlers" else []
        for enemy in kept if chosen else []:
            enemy["position"] = [float(x), 0, float(z)]
            enemy["rotation"] = [0, float(heading), 0]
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

for kind in Patroller Brawler Shooter Jumper Husk; do
  stage "${kind}s" 1.4 3.6 195
  picture "characters-$(echo "$kind" | tr '[:upper:]' '[:lower:]')-standing" 20 ""
  picture "characters-$(echo "$kind" | tr '[:upper:]' '[:lower:]')-moving" 75 "at 0.2\nhold Horizontal 1 for 3\n"
done
stage None 0 0 0
picture characters-player-walking 100 "at 0.5\nhold Vertical 1 for 3\nhold Horizontal 0.5 for 3\n"
