#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of it with the root
# .clang-format. Usage: formatcheck.sh [clang-format]
set -euo pipefail
cd "$(dirname "$0")/.."
tool=${1:-clang-format}
mapfile -d '' files < <(find framework datalib resources app tests bench fuzz -type f \
    \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
"$tool" --dry-run --Werror "${files[@]}"
echo "${#files[@]} sources formatted"
