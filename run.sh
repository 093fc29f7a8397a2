#!/usr/bin/env bash
# Sets up what a fresh Debian machine lacks, builds the program and starts it on the sample
# database beside it. Arguments go to the program (for example -PL 9 for English).
set -euo pipefail
cd "$(dirname "$0")"
source ./scripts/setup.sh

build=${TSM_RUN_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTSM_SANITIZE=OFF -DTSM_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target tsmedit tsmdata tsmeditres tsmeditreseng tsmeditresita

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display: start it as 'xvfb-run ./run.sh' on a machine without one." >&2
    exit 1
fi
exec "$build/bin/tsmedit" "$@"
