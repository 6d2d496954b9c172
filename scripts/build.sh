#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh FOLDER BUILD_TYPE [cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$1 type=$2
shift 2
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$root/$folder/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" "$@"
else
  cmake -S "$root" -B "$root/$folder" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
fi
cmake --build "$root/$folder" -j "$(nproc)"
