#!/bin/sh
# Installs what is needed, then builds and runs the whole test suite twice: a normal build, and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Warnings are errors in both.
set -eu
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs="${VARNHOLD_JOBS:-$(nproc)}"

run_suite() {
  build_dir="$1"
  shift
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNHOLD_WERROR=ON "$@"
  cmake --build "$build_dir" -j "$jobs"
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== normal build =="
run_suite build/release
echo "== sanitizer build (address, undefined) =="
run_suite build/sanitize -DVARNHOLD_SANITIZE=ON -DVARNHOLD_BENCH=OFF
echo "== all tests passed in both builds =="
