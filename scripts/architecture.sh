#!/bin/sh
# Shows how the code is layered and checks that it still holds: the graph of our libraries (from
# cmake --graphviz, one "library -> what it uses" line each, optionally written as a dot file),
# no library of a lower layer using one of a higher layer, and no engine source over 500 lines.
# Usage: scripts/architecture.sh [BUILD_DIR] [DOT_FILE]; exits 1 when a rule is broken.
set -eu
cd "$(dirname "$0")/.."

build_dir="${1:-build/release}"
dot_file="${2:-}"
max_lines=500

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S . -B "$build_dir" --graphviz="$work/graph.dot" >/dev/null
cp "$work/graph.dot" "${dot_file:-$work/kept.dot}"

# Node ids to names, then every edge between two libraries of ours (engine_*, varnhold_*).
sed -n 's/^ *"\(node[0-9]*\)" \[ label = "\([^"]*\)".*/\1 \2/p' "$work/graph.dot" >"$work/nodes"
sed -n 's/^ *"\(node[0-9]*\)" -> "\(node[0-9]*\)".*/\1 \2/p' "$work/graph.dot" |
  while read -r from to; do
    printf '%s %s\n' "$(grep "^$from " "$work/nodes" | cut -d' ' -f2)" "$(grep "^$to " "$work/nodes" | cut -d' ' -f2)"
  done | grep -E '^(engine|varnhold)_[a-z_]+ (engine|varnhold)_[a-z_]+$' | sort -u >"$work/edges"

echo "== libraries and what they use =="
cut -d' ' -f1 "$work/edges" | sort -u | while read -r library; do
  printf '%s -> %s\n' "$library" "$(grep "^$library " "$work/edges" | cut -d' ' -f2 | tr '\n' ' ' | sed 's/ $//')"
done

# The layers, lowest first; a library may use only libraries of its own layer or below.
layer_of() {
  case "$1" in
    engine_core) echo 0 ;;
    engine_content) echo 1 ;;
    engine_physics | engine_nav | engine_anim | engine_ui | engine_input | engine_audio | engine_platform) echo 2 ;;
    engine_render) echo 3 ;;
    varnhold_app) echo 5 ;;
    varnhold_*) echo 4 ;;
    *) echo 9 ;;
  esac
}

status=0
while read -r from to; do
  if [ "$(layer_of "$to")" -gt "$(layer_of "$from")" ]; then
    echo "layering: $from uses $to, which stands above it"
    status=1
  fi
done <"$work/edges"
if grep -rl '#include "engine/content/' engine/core >/dev/null; then
  echo "layering: engine/core includes content headers:"
  grep -rln '#include "engine/content/' engine/core
  status=1
fi
if grep -rlE '#include "(player|weapons|enemies|gameplay|frontend|app)/' engine >/dev/null; then
  echo "layering: the engine includes game headers:"
  grep -rlE '#include "(player|weapons|enemies|gameplay|frontend|app)/' engine
  status=1
fi

echo "== engine files over $max_lines lines =="
find engine -name '*.cpp' -o -name '*.h' | xargs wc -l | grep -v ' total$' | sort -n |
  awk -v max="$max_lines" '$1 > max { print; over = 1 } END { if (!over) print "none"; exit over }' || status=1

[ "$status" -eq 0 ] && echo "== the layers hold =="
exit "$status"
