#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, runs every one and prints its figures.
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh
# inih, which the file store's benchmark sets the store against.
if ! dpkg-query -W -f='${Status}' libinih-dev 2>/dev/null | grep -q "install ok installed"; then
    echo "Installing: libinih-dev"
    sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq libinih-dev >/dev/null
fi

build=${TSM_BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTSM_SANITIZE=OFF -DTSM_TESTS=OFF -DTSM_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

export QT_QPA_PLATFORM=offscreen
for program in "$build"/bench-bin/*; do
    if [ -f "$program" ] && [ -x "$program" ]; then
        echo "== $(basename "$program")"
        "$program" "$@"
    fi
done
