#!/bin/sh
# Installs what is needed, then builds and runs the whole test suite twice: a normal build, and an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Warnings are errors in both.
set -eu
cd "$(dirname "$0")/.."

scripts/deps.sh

jobs="${VARNHOLD_JOBS:-$(nproc)}"

# Line tables only: enough for the sanitizers' and the debugger's stack traces, for less compile
# time and disk than full debug information.
debug_flags="-O2 -g1 -DNDEBUG"
# The instrumented build at -O1: at -O2 the sanitizers' checks, multiplied by inlining, made it
# compile three times as long as the normal build, a quarter more than at -O1, for tests only a
# sixth faster.
sanitize_flags="-O1 -g1 -DNDEBUG"

run_suite() {
  build_dir="$1"
  flags="$2"
  shift 2
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNHOLD_WERROR=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" "$@"
  cmake --build "$build_dir" -j "$jobs"
  ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" --timeout 600
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

echo "== normal build =="
run_suite build/release "$debug_flags"
echo "== sanitizer build (address, undefined) =="
run_suite build/sanitize "$sanitize_flags" -DVARNHOLD_SANITIZE=ON -DVARNHOLD_BENCH=OFF
echo "== all tests passed in both builds =="
