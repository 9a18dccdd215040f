#!/bin/sh
# Takes the README's pictures of the weapons on the first level, in a window under Xvfb at a fixed
# frame time: the pick-up prompt over the weapon HUD, a rifle firing, and an impact on each kind of
# target in the firing range, all frames of content/scripts/FiringRange.txt; and the player's
# weapon handling from content/scripts/ArmedRun.txt: the pick-up prompt, a reload, the HUD with
# four weapons, a switch half-way, and the rifle, the pistol and the knife held.
# Run it after changing the weapons, their effects, the HUD or the player's weapon clips (needs a
# release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot SCRIPT FRAME NAME: that frame of the first level played by SCRIPT, from fresh saves.
shot() {
  rm -rf "$work/saves"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene FirstLevel --dt 0.0166667 --seed 1 \
    --data-dir "$work/saves" --input-script "$1" --screenshot "$pictures/$3.png" --at-frame "$2"
}

# picture FRAME NAME: that frame of the firing-range run.
picture() {
  shot content/scripts/FiringRange.txt "$1" "$2"
}

# armed FRAME NAME: that frame of the armed run.
armed() {
  shot content/scripts/ArmedRun.txt "$1" "$2"
}

picture 336 weapons-hud-prompt
picture 1064 weapons-rifle-firing
picture 1082 weapons-impact-dirt
picture 1170 weapons-impact-metal
picture 1230 weapons-impact-stone
picture 1305 weapons-impact-wood
picture 1365 weapons-impact-character
armed 100 weapons-pickup-prompt
armed 290 weapons-rifle-held
armed 400 weapons-reload
armed 820 weapons-hud-four
armed 857 weapons-switch-mid
armed 1020 weapons-pistol-held
armed 1140 weapons-knife-held
