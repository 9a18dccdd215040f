#!/bin/sh
# Takes the README's pictures of the game's own start and of a level's endings, in a window under
# Xvfb at a fixed frame time: the main menu behind its connectivity check and after it, the
# earned health pick-up at the first level's start, the interstitial between levels, and the
# "you died" and "time is up" panels. A local server answers the connectivity probe (python3).
# Run it after changing the menus (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=docs/images
work=$(mktemp -d)
port=8731
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"; rm -rf "$work"' EXIT
sleep 1

# picture NAME FRAME SCRIPT-LINES [FLAGS...]: frame FRAME of a first start (fresh saves).
picture() {
  name=$1 frame=$2 lines=$3
  shift 3
  rm -rf "$work/saves"
  printf '%b' "$lines" >"$work/script.txt"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --dt 0.0166667 --seed 1 --data-dir "$work/saves" \
    --probe "http://127.0.0.1:$port/" --input-script "$work/script.txt" \
    --screenshot "$pictures/$name.png" --at-frame "$frame" "$@"
}

start='at 0.5\ntap "Consent Form/Panel/Agree"\n'
played="${start}at 1\ntap \"Connectivity Check/Panel/Play\"\n"
rewarded="${played}at 1.5\ntap \"Reward Offer/Offer/Watch Ad\"\nat 8\ntap \"House Ad/Close\"\n"
into_level="${rewarded}at 8.5\ntap \"Main Menu/Menu Screen/Main Panel/Play\"\n"
into_level="${into_level}at 15\ntap \"Level Select/Select Screen/Start\"\n"

picture frontend-connectivity-menu 80 "$start"
picture frontend-main-menu 530 "$rewarded"
picture frontend-reward-pickup 1350 "$into_level"
# Straight ahead to the goal pad, then Next Level: the interstitial covers the loading wait.
to_next="${into_level}at 22\nhold Vertical 1 for 6\nat 29\n"
to_next="${to_next}tap \"FirstLevel/Test Level/Menus/Level Complete/Box/Next Level\"\n"
picture frontend-interstitial 1830 "$to_next"

# The endings, on a copy of the content whose level ends at once: no health, or one second left.
cp -r content "$work/content"
ending() {  # maxHealth, time limit in seconds
  for template in LevelShell PlayerTestLevel; do
    edit_template "$work/content/templates/$template.json" "$1" "$2"
  done
}
edit_template() {  # the template file, maxHealth, time limit in seconds
  python3 - "$1" "$2" "$3" <<'EOF'
import json, sys
path, health, limit = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
level = json.load(open(path))
def visit(node):
    for component in node.get("components", []):
        if component["type"] == "PlayerHealth":
            component.setdefault("fields", {})["maxHealth"] = health
        if component["type"] == "CountdownTimer":
            component.setdefault("fields", {})["countdownDuration"] = limit
    for child in node.get("children", []):
        visit(child)
for root in level["objects"]:
    visit(root)
json.dump(level, open(path, "w"), indent=1)
EOF
}
ending 0 300
picture frontend-you-died 120 "" --content "$work/content" --scene FirstLevel
ending 100 1
picture frontend-time-up 400 "" --content "$work/content" --scene FirstLevel
