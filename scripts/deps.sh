#!/bin/sh
# Installs every Debian package the build, the game and the tests need.
# Idempotent: packages already present are skipped, so a second run is quick.
# With --fuzz it also installs the compiler and runtime of the coverage-guided fuzzing engine
# (scripts/fuzz.sh), which the test command does not need; with --tools the encoder that
# tools/musicgen/musicgen.py writes the music with, and Blender (with the numpy its glTF exporter
# needs) that tools/characters models the characters in.
set -eu

PACKAGES="
  build-essential clang cmake ninja-build ccache pkg-config git
  libsdl2-dev libepoxy-dev libglm-dev
  libbullet-dev librecast-dev
  libsqlite3-dev libcurl4-openssl-dev ca-certificates
  nlohmann-json3-dev libopenal-dev libasound2-dev libvorbis-dev
  libstb-dev libtinygltf-dev fonts-dejavu-core libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth libgl1-mesa-dri xdotool
"
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES="$PACKAGES clang-16 libclang-rt-16-dev"
fi
if [ "${1:-}" = "--tools" ]; then
  PACKAGES="$PACKAGES vorbis-tools blender python3-numpy"
fi

missing=""
for package in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "deps.sh: installing$missing" >&2
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
