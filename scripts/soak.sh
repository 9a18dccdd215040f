#!/bin/sh
# The computer player on each level for a long time, headless, round after round (a level that
# ends is restarted from its ending panel, in the same process), with the game's resident memory
# sampled as it plays: the samples as CSV and, per level, the memory a quarter of the way in and
# at the end, flagged when it kept growing. Fails (exit 1) when a run exits non-zero, logs an
# error line or grows.
#
#   scripts/soak.sh [--seconds S] [--levels "2 3 4"] [--seed N] [--sample SECONDS] [--game PATH]
#                   [--out DIR] [--allow-growth]
#
# --seconds is the game time per level (default 3600). --allow-growth only reports growth (a
# sanitizer build holds freed memory in quarantine; its leak checker is the judge there).
set -eu
cd "$(dirname "$0")/.."

seconds=3600
levels="2 3 4"
seed=1
sample=2
game=build/release/app/varnhold
out=build/soak
growth_fails=1
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --sample) sample="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --allow-growth) growth_fails=0; shift ;;
    *) echo "soak: unknown argument $1 (see the top of $0)" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "soak: no game at $game (build it, or pass --game)" >&2; exit 2; }
mkdir -p "$out"
csv="$out/rss.csv"
echo "level,wall_s,rss_kb" > "$csv"
failed=0

# Resident memory of process $1 in kB, empty once it has gone.
rss_of() {
  sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status" 2>/dev/null || true
}

printf '%-6s %9s %8s %12s %12s  %s\n' level "game s" "wall s" "RSS 1/4 kB" "RSS end kB" verdict >&2
for level in $levels; do
  log="$out/level$level.log"
  data="$out/data-level$level"
  rm -rf "$data"
  start=$(date +%s)
  "$game" --headless --bot --scene "$level" --seed "$seed" --seconds "$seconds" --data-dir "$data" \
    --log "$log" --log-level error > "$out/level$level.out" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(rss_of "$pid")
    [ -z "$rss" ] || echo "$level,$(( $(date +%s) - start )),$rss" >> "$csv"
    sleep "$sample"
  done
  status=0
  wait "$pid" || status=$?
  wall=$(( $(date +%s) - start ))
  # The memory once the level has loaded and played a while, and at the end.
  samples=$(grep -c "^$level," "$csv" || true)
  quarter=$(grep "^$level," "$csv" | sed -n "$(( samples / 4 + 1 ))p" | cut -d, -f3)
  last=$(grep "^$level," "$csv" | tail -n 1 | cut -d, -f3)
  played=$(sed -n 's/.*game_time=\([0-9.]*\)s.*/\1/p' "$out/level$level.out")
  errors=$(grep -c '^Error: ' "$log" || true)
  verdict=ok
  if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ]; then
    verdict="FAILED (exit $status, $errors error lines; see $log)"
    failed=1
  elif [ -n "$quarter" ] && [ -n "$last" ] && [ "$last" -gt $(( quarter * 5 / 4 + 20480 )) ]; then
    verdict="GROWTH"
    [ "$growth_fails" -eq 0 ] || failed=1
  fi
  printf '%-6s %9s %8s %12s %12s  %s  %s\n' "$level" "${played:-?}" "$wall" "${quarter:-?}" "${last:-?}" \
    "$verdict" "$(grep '^bot:' "$out/level$level.out" || echo 'bot: no result line')" >&2
done
echo "samples: $csv" >&2
exit "$failed"
