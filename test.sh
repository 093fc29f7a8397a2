#!/usr/bin/env bash
# Sets up what a fresh Debian machine lacks, builds with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh

build=${TSM_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTSM_SANITIZE=ON -DTSM_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# Leak checking is on: every test process must free what it allocates.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
# A German locale proves that no number depends on the user's locale.
export LC_ALL=de_DE.UTF-8
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
