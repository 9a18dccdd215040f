#!/bin/sh
# Installs what is needed, builds the game and runs it. With a display it opens a window; without
# one it says so and runs headless, printing its summary. Every argument goes to the game (see
# README).
set -eu
cd "$(dirname "$0")/.."

scripts/deps.sh
echo "run.sh: configuring and building the game in build/release (the first build takes a few minutes)" >&2
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "${VARNHOLD_JOBS:-$(nproc)}" --target varnhold

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " $* " in
    *" --headless "*) ;;
    *)
      echo "run.sh: no display (DISPLAY is not set), so the game runs headless for 300 frames and prints a summary." >&2
      echo "run.sh: to see it, run it under a virtual display: xvfb-run -a -s '-screen 0 1280x720x24' scripts/run.sh" >&2
      set -- --headless --frames 300 "$@"
      ;;
  esac
fi
exec build/release/app/varnhold "$@"
