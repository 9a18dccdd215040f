#!/bin/sh
# Takes the level-select screen's pictures: each level under Xvfb, a few seconds after it starts,
# looking toward its goal, on a copy of the content whose HUD is hidden so only the level shows.
# Then the README's pictures of the second and third levels, with their HUD: the start, and the
# fight a few seconds on with the first weapon of the row by the start picked up and firing.
# Last the pictures of each level's looks (docs/images/level-*.png). Run it after changing a level
# (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=content/ui/images/levels
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$pictures"

cp -r content "$work/content"
python3 - "$work/content" <<'EOF'
import json, sys
root = sys.argv[1]
hidden = {"Screen", "Goal Counter"}
def hide(node):
    if node.get("name") in hidden:
        node["active"] = False
    for child in node.get("children", []):
        hide(child)
for file in ["templates/LevelShell.json", "scenes/SecondLevel.json", "scenes/ThirdLevel.json"]:
    document = json.load(open(f"{root}/{file}"))
    for node in document["objects"]:
        hide(node)
    json.dump(document, open(f"{root}/{file}", "w"), indent=1)
EOF

# shot FILE FRAME SCRIPT-LINES [FLAGS...]: frame FRAME of a level started with fresh saves.
shot() {
  file=$1 frame=$2 lines=$3
  shift 3
  rm -rf "$work/saves"
  printf '%b' "$lines" >"$work/script.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --dt 0.0166667 --seed 1 --data-dir "$work/saves" --input pc \
    --input-script "$work/script.txt" --screenshot "$file" --at-frame "$frame" "$@"
}

picture() {  # level number, scene name, camera turn (the "Mouse X" held for half a second)
  shot "$pictures/Level$1.png" 150 "wait 0.5\nhold \"Mouse X\" $3 for 0.5\n" --scene "$2" --content "$work/content"
}

picture 1 FirstLevel 0
picture 2 SecondLevel 0.5
picture 3 ThirdLevel 0.8

armed='wait 1\nhold Horizontal -1 for 0.5\nat 1.8\npress Interaction\nat 3.5\nhold Fire for 1\n'
for level in Second Third; do
  shot "docs/images/levels-$(echo $level | tr 'A-Z' 'a-z')-start.png" 90 "" --scene "${level}Level"
  shot "docs/images/levels-$(echo $level | tr 'A-Z' 'a-z')-fight.png" 270 "$armed" --scene "${level}Level"
done

# The levels' looks, without the HUD, at the highest quality: each from the start and from a
# second place (the yard's watch tower, the quarry's shelves under the benches, the foundry's
# catwalks and furnace).
art() {  # place, scene, second place's script
  shot "docs/images/level-$1-start.png" 330 "" --scene "$2" --quality 2 --content "$work/content"
  shot "docs/images/level-$1-view.png" 300 "$3" --scene "$2" --quality 2 --content "$work/content"
}
art yard FirstLevel 'wait 0.5\nhold Vertical 1 for 2.2\nat 3\nhold "Mouse X" 0.9 for 0.5\n'
art quarry SecondLevel 'wait 0.5\nhold "Mouse X" -0.7 for 0.5\nat 1.2\nhold Vertical 1 for 1.6\nat 3\nhold "Mouse Y" -0.3 for 0.3\n'
art foundry ThirdLevel 'wait 0.5\nhold Vertical 1 for 2.5\nat 3.1\nhold "Mouse X" 0.6 for 0.4\n'
