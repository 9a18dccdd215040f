#!/bin/sh
# The computer player on each level for a long time, headless, with the resident memory of the
# game sampled as it plays: a table of the samples (CSV) and, per level, the first and last
# sample and a flag when memory kept growing. Fails (exit 1) when a run exits non-zero, logs an
# error line or grows.
#
#   scripts/soak.sh [--seconds S] [--levels "2 3 4"] [--seed N] [--sample SECONDS] [--game PATH]
#                   [--out DIR] [--allow-growth]
#
# --seconds is the game time per level (default 3600). A level ends when it is won, lost or out
# of time, which the computer player reaches in minutes; the level is then played again with the
# next seed, in a new process, until its game time is used up. Each process's memory is judged on
# its own (a run that ends cannot leak into the next) and the samples run on across them.
# --allow-growth only reports growth (a sanitizer build holds freed memory in quarantine; its
# leak checker is the judge there).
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
echo "level,run,seed,wall_s,rss_kb" > "$csv"
failed=0

# Resident memory of process $1 in kB, empty once it has gone.
rss_of() {
  sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$1/status" 2>/dev/null || true
}

# One run: plays level $1 with seed $2 for at most $3 game seconds and sets `played` to the game
# time it played. Samples memory into the CSV as run $4.
soak_run() {
  level="$1" run_seed="$2" budget="$3" run="$4"
  log="$out/level$level-run$run.log"
  data="$out/data-level$level-run$run"
  rm -rf "$data"
  start=$(date +%s)
  "$game" --headless --bot --scene "$level" --seed "$run_seed" --seconds "$budget" --data-dir "$data" \
    --log "$log" --log-level error > "$out/level$level-run$run.out" 2>&1 &
  pid=$!
  first="" last=""
  while kill -0 "$pid" 2>/dev/null; do
    rss=$(rss_of "$pid")
    if [ -n "$rss" ]; then
      [ -n "$first" ] || first="$rss"
      last="$rss"
      echo "$level,$run,$run_seed,$(( $(date +%s) - start )),$rss" >> "$csv"
    fi
    sleep "$sample"
  done
  status=0
  wait "$pid" || status=$?
  played=$(sed -n 's/.*game_time=\([0-9.]*\)s.*/\1/p' "$out/level$level-run$run.out")
  result=$(grep '^bot:' "$out/level$level-run$run.out" || echo "bot: no result line")
  errors=$(grep -c '^Error: ' "$log" || true)
  verdict=ok
  if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ]; then
    verdict="FAILED (exit $status, $errors error lines; see $log)"
    failed=1
  elif [ -n "$first" ] && [ -n "$last" ] && [ "$last" -gt $(( first * 3 / 2 + 51200 )) ]; then
    verdict="GROWTH (RSS $first kB to $last kB)"
    [ "$growth_fails" -eq 0 ] || failed=1
  fi
  printf '%-6s %-4s %-5s %8s s %10s kB %10s kB  %s  %s\n' "$level" "$run" "$run_seed" "${played:-?}" \
    "${first:-?}" "${last:-?}" "$verdict" "$result" >&2
  played="${played:-0}"
}

printf '%-6s %-4s %-5s %10s %13s %13s  %s\n' level run seed "game time" "RSS first" "RSS last" verdict >&2
for level in $levels; do
  left="$seconds" run=1 run_seed="$seed"
  while awk "BEGIN { exit !($left > 1) }"; do
    soak_run "$level" "$run_seed" "$left" "$run"
    left=$(awk "BEGIN { print $left - $played }")
    awk "BEGIN { exit !($played > 0) }" || break
    run=$((run + 1)) run_seed=$((run_seed + 1))
  done
done
echo "samples: $csv" >&2
exit "$failed"
