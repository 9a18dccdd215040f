#!/bin/sh
# Takes the level-select screen's pictures: each level under Xvfb, a few seconds after it starts,
# looking toward its goal. Run it after changing a level (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=content/ui/images/levels
saves=$(mktemp -d)
script=$(mktemp)
trap 'rm -rf "$saves" "$script"' EXIT
mkdir -p "$pictures"

picture() {  # level number, scene name, camera turn (the "Mouse X" held for half a second)
  printf 'wait 0.5\nhold "Mouse X" %s for 0.5\n' "$3" > "$script"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene "$2" --data-dir "$saves" --input pc \
    --input-script "$script" --screenshot "$pictures/Level$1.png" --at-frame 150
}

picture 1 FirstLevel 0
picture 2 SecondLevel 0.5
picture 3 ThirdLevel 0.8
