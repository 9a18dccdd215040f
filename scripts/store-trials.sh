#!/bin/sh
# Kills a process saving to the store at random moments, many times over, and checks after each
# kill that the file holds a whole save. Usage: scripts/store-trials.sh [TRIALS] (default 5000);
# needs a release build (scripts/test.sh, or cmake --build build/release).
set -eu
cd "$(dirname "$0")/.."
VARNHOLD_STORE_TRIALS="${1:-5000}" build/release/tests/platform/platform_tests \
  --gtest_filter='StoreCrash.*'
