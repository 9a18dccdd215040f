#!/bin/sh
# Takes the README's pictures of the weapons on the first level, in a window under Xvfb at a fixed
# frame time: the pick-up prompt over the weapon HUD, a rifle firing, and an impact on each kind of
# target in the firing range, all frames of content/scripts/FiringRange.txt.
# Run it after changing the weapons, their effects or the HUD (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
pictures=docs/images
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# picture NAME FRAME: that frame of the firing-range run, from fresh saves.
picture() {
  rm -rf "$work/saves"
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene FirstLevel --dt 0.0166667 --seed 1 \
    --data-dir "$work/saves" --input-script content/scripts/FiringRange.txt \
    --screenshot "$pictures/$2.png" --at-frame "$1"
}

picture 336 weapons-hud-prompt
picture 1064 weapons-rifle-firing
picture 1082 weapons-impact-dirt
picture 1170 weapons-impact-metal
picture 1230 weapons-impact-stone
picture 1305 weapons-impact-wood
picture 1365 weapons-impact-character
