#!/bin/sh
# Records the example runs of docs/examples afresh: each example's input script is played headless
# on fresh saves and recorded, then the recording is replayed to the dumps kept beside it, which
# the app tests compare a replay against. Run it after a change of content or code that moves a
# run the examples go through (needs a release build).
set -eu
cd "$(dirname "$0")/.."

game=build/release/app/varnhold
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# example NAME SCENE SCRIPT FRAME...: records NAME and dumps it at each FRAME (the last ends it).
example() {
  name=$1 scene=$2 script=$3
  shift 3
  frames=""
  for frame in "$@"; do
    frames="$frames --at-frame $frame"
  done
  rm -rf "$work/saves"
  # shellcheck disable=SC2086 # the dump frames are separate words
  "$game" --headless --scene "$scene" --seed 1 --data-dir "$work/saves" --input-script "$script" \
    --record "docs/examples/$name.recording.jsonl" --dump-state "$work/dump.json" $frames >"$work/output.txt" 2>&1
  # shellcheck disable=SC2086
  "$game" --headless --replay "docs/examples/$name.recording.jsonl" \
    --dump-state "docs/examples/$name.dump.json" $frames >>"$work/output.txt" 2>&1
  cmp -s "$work/dump.json" "docs/examples/$name.dump.json" || {
    echo "record-examples: $name does not replay to the state it was recorded in" >&2
    exit 1
  }
  echo "$name: $(grep '^varnhold:' "$work/output.txt" | tail -1)"
}

example WalkAround TestLevel content/scripts/WalkAround.txt 180 600
example FirstLevel FirstLevel content/scripts/FirstLevelRun.txt 1500
example SecondLevel SecondLevel content/scripts/SecondLevelRun.txt 1200
example ThirdLevel ThirdLevel content/scripts/ThirdLevelRun.txt 1500
# The foundry played to its end, dumped with the level complete on the screen.
example ThirdLevelByHand ThirdLevel content/scripts/ThirdLevelByHand.txt 4500
