#!/usr/bin/env bash
# Writes a PNG of every window and dialog that the tour of the program opens, in each of its
# three languages, into the folder given (one folder per language), on Qt's offscreen platform.
# Builds the tour first when needed. Usage: scripts/screenshots.sh <folder>
set -euo pipefail
if [ $# -ne 1 ]; then
    echo "usage: $0 <folder>" >&2
    exit 2
fi
out=$(realpath -m "$1")
cd "$(dirname "$0")/.."
source ./scripts/setup.sh

build=${TSM_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTSM_SANITIZE=ON -DTSM_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target tour_tests

mkdir -p "$out"
# The tour's screen of a common desktop's size, so that windows are laid out as a user sees them.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export QT_QPA_PLATFORM="offscreen:configfile=$(realpath tests/tour/bildschirm.json)"
TSM_TOUR_BILDER="$out" "$build/tests-bin/tour_tests"
echo "Pictures in $out"
