#!/bin/sh
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for a given time, seeded from
# the shipped content and the test fixtures. Usage:
#   scripts/fuzz.sh [SECONDS] [TARGET...]     each target SECONDS long (default 60), one after another
#   FUZZ_PARALLEL=1 scripts/fuzz.sh 600       all targets at once, one process each
# Targets: fuzz_content fuzz_input_script fuzz_recording fuzz_nav_cache. The corpus each grows is
# kept in build/fuzz/corpus/TARGET; inputs that crash, hang or trip a sanitizer are written to
# build/fuzz/findings/TARGET/ and make the script exit 1.
set -eu
cd "$(dirname "$0")/.."

scripts/deps.sh --fuzz

seconds="${1:-60}"
[ "$#" -gt 0 ] && shift
targets="${*:-fuzz_content fuzz_input_script fuzz_recording fuzz_nav_cache}"
build=build/fuzz
jobs="${VARNHOLD_JOBS:-$(nproc)}"

CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVARNHOLD_FUZZ=ON -DVARNHOLD_SANITIZE=ON -DVARNHOLD_BENCH=OFF -DVARNHOLD_WERROR=OFF >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers

seed() {
  corpus="$build/corpus/$1"
  shift
  mkdir -p "$corpus"
  for file in $(find "$@" -type f 2>/dev/null); do
    cp "$file" "$corpus/seed-$(echo "$file" | tr '/' '_')"
  done
}

# Real cache files: the meshes of the shipped scenes and of the navigation test scenes, built by a
# short headless run of each.
seed_nav_cache() {
  data="$build/nav-seed-data"
  if [ ! -d "$data/navCache" ]; then
    for scene in content/scenes/*.json; do
      build/release/app/varnhold --headless --frames 2 --data-dir "$data" \
        --scene "$(basename "$scene" .json)" >/dev/null 2>&1 || true
    done
    for scene in tests/fixtures/nav/scenes/*.json; do
      build/release/app/varnhold --headless --frames 2 --data-dir "$data" --content tests/fixtures/nav \
        --scene "$(basename "$scene" .json)" >/dev/null 2>&1 || true
    done
  fi
  seed fuzz_nav_cache "$data/navCache"
}

seed fuzz_content content tests/fixtures tests/app/fixtures -name '*.json'
seed fuzz_input_script content/scripts tests/app/fixtures -name '*.txt'
seed fuzz_recording docs/examples -name '*.jsonl'
if [ -x build/release/app/varnhold ] || [ -x "$build/app/varnhold" ]; then
  seed_nav_cache
fi

run() {
  target="$1"
  findings="$build/findings/$target"
  mkdir -p "$findings"
  ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}:abort_on_error=0" \
    "$build/fuzz/$target" "$build/corpus/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$build/findings/$target.log" 2>&1
}

status=0
if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  pids=""
  for target in $targets; do
    run "$target" &
    pids="$pids $!"
  done
  for pid in $pids; do
    wait "$pid" || status=1
  done
else
  for target in $targets; do
    run "$target" || status=1
  done
fi

for target in $targets; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/findings/$target.log" | grep -o '[0-9]*$' || echo 0)
  found=$(find "$build/findings/$target" -type f | wc -l)
  echo "fuzz: $target: $runs runs in ${seconds}s, $found findings (log: $build/findings/$target.log)"
done
exit "$status"
