#!/bin/sh
# Installs what is needed, builds the game and runs it. With a display it opens a window; without
# one it runs headless and prints its summary. Every argument goes to the game (see README).
set -eu
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build/release -j "${VARNHOLD_JOBS:-$(nproc)}" --target varnhold

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " $* " in
    *" --headless "*) ;;
    *) set -- --headless --frames 300 "$@" ;;
  esac
fi
exec build/release/app/varnhold "$@"
