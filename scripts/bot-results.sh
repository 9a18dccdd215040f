#!/bin/sh
# The computer player's results on the three levels for seeds 1 to 20, headless, written as a
# table to docs/bot-results.md. Each run is `varnhold --headless --bot --scene N --seed S` with a
# data folder of its own, so that no run sees what another stored.
#
#   scripts/bot-results.sh [-j JOBS] [--game PATH] [--seeds "1 2 ..."] [--out FILE]
set -eu
cd "$(dirname "$0")/.."

jobs=4
game=build/release/app/varnhold
seeds=$(seq 1 20)
out=docs/bot-results.md
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) echo "bot-results: unknown argument $1 (see the top of $0)" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "bot-results: no game at $game (build it, or pass --game)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One line per run: "level seed exit errors <result line>".
for level in 2 3 4; do
  for seed in $seeds; do
    echo "$level $seed"
  done
done | BOT_WORK="$work" BOT_GAME="$game" xargs -P "$jobs" -n 2 sh -c '
  level=$1 seed=$2 work=$BOT_WORK game=$BOT_GAME
  name="$work/$level-$seed"
  status=0
  "$game" --headless --bot --scene "$level" --seed "$seed" --data-dir "$name.data" --log-level error \
    > "$name.out" 2>&1 || status=$?
  errors=$(grep -c "^Error: " "$name.out" || true)
  result=$(grep "^bot:" "$name.out" || echo "bot: none")
  echo "$level $seed $status $errors $result" > "$name.line"
' sh

name_of() {
  case "$1" in 2) echo "FirstLevel" ;; 3) echo "SecondLevel (quarry)" ;; 4) echo "ThirdLevel (foundry)" ;; esac
}

{
  echo "# The computer player's results"
  echo
  echo "\`scripts/bot-results.sh\` runs \`varnhold --headless --bot --scene N --seed S\` for seeds 1 to 20 on"
  echo "each level and writes this page. A run ends when the level is won, the player dies or the time"
  echo "limit runs out. Columns: the result (\`won\`, \`died\`, \`time-up\`), game seconds to the end,"
  echo "score, kills (enemies that died, to a bullet or the knife), shots (rounds fired), shots that"
  echo "hit an enemy, health lost, the exit status and the error lines logged (both must be 0)."
  for level in 2 3 4; do
    echo
    echo "## $(name_of "$level")"
    echo
    echo "| seed | result | time (s) | score | kills | shots | hits | damage taken | exit | errors |"
    echo "|---|---|---|---|---|---|---|---|---|---|"
    for seed in $seeds; do
      cat "$work/$level-$seed.line"
    done | awk '{
      # level seed exit errors bot: OUTCOME time T s score N kills N shots N hits N damage taken N
      printf "| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |\n", $2, $6, $8, $11, $13, $15, $17, $20, $3, $4
      runs++; if ($6 == "won") won++; kills += $13; shots += $15; hits += $17; damage += $20
      if ($3 != 0 || $4 != 0) bad++
    } END {
      printf "\n**%d of %d won**; %d kills, %d shots, %d hits (%.0f%%), %d damage taken in all; %d runs with a non-zero exit or an error line.\n",
        won, runs, kills, shots, hits, shots ? 100 * hits / shots : 0, damage, bad
    }'
  done
} > "$out"
cat "$out"
