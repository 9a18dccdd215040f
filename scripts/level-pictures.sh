#!/bin/sh
# Takes the level-select screen's pictures: each level under Xvfb, a few seconds after it starts,
# looking toward its goal, on a copy of the content whose HUD is hidden so only the level shows.
# Then the README's pictures of each level, with its HUD: the start, a fight and the level complete.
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
hidden = {"Screen", "Dummy Screen", "Goal Counter"}
def hide(node):
    if node.get("name") in hidden:
        node["active"] = False
    for child in node.get("children", []):
        hide(child)
for file in ["templates/LevelShell.json", "templates/PlayerTestLevel.json", "scenes/SecondLevel.json",
             "scenes/ThirdLevel.json"]:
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

# run FILE FRAME FLAGS...: frame FRAME of a level in a window on fresh saves, at 1/60 s.
run() {
  file=$1 frame=$2
  shift 2
  rm -rf "$work/saves"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --dt 0.0166667 --data-dir "$work/saves" --input pc \
    --screenshot "$file" --at-frame "$frame" "$@" >/dev/null 2>&1
}

# The README's pictures of each level: the start under the countdown and a fight from the level's
# short run (content/scripts/<Level>Run.txt), and the level complete: the first level's run
# reaches its pad; the foundry's is the run played by hand to its end
# (content/scripts/ThirdLevelByHand.txt) at the frame its example is dumped; the quarry is won by
# the computer player with a seed that wins, pictured a second and a half after the headless run of
# the same seed says it won.
level=0
for scene in FirstLevel SecondLevel ThirdLevel; do
  level=$((level + 1))
  script=content/scripts/${scene}Run.txt
  run "docs/images/level$level-start.png" 120 --scene "$scene" --seed 1 --input-script "$script"
  case $scene in
    FirstLevel) fight=560 ;;
    SecondLevel) fight=420 ;;
    *) fight=500 ;;
  esac
  run "docs/images/level$level-fight.png" "$fight" --scene "$scene" --seed 1 --input-script "$script"
  if [ "$scene" = FirstLevel ]; then
    run "docs/images/level$level-complete.png" 1380 --scene "$scene" --seed 1 --input-script "$script"
    continue
  fi
  if [ "$scene" = ThirdLevel ]; then
    run "docs/images/level$level-complete.png" 4500 --scene "$scene" --seed 1 \
      --input-script content/scripts/ThirdLevelByHand.txt
    continue
  fi
  for seed in $(seq 1 20); do
    rm -rf "$work/saves"
    result=$("$game" --headless --bot --scene "$scene" --seed "$seed" --dt 0.0166667 --data-dir "$work/saves" 2>/dev/null |
      grep '^bot: won' || true)
    if [ -n "$result" ]; then
      seconds=$(echo "$result" | sed 's/^bot: won time \([0-9.]*\) s.*/\1/')
      frame=$(awk "BEGIN { print int($seconds * 60) + 90 }")
      run "docs/images/level$level-complete.png" "$frame" --scene "$scene" --seed "$seed" --bot
      echo "level $level complete: seed $seed, frame $frame"
      break
    fi
  done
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
