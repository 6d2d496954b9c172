#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh FOLDER BUILD_TYPE [cmake options...]
# A relative FOLDER is inside the source tree. FURROWMARK_JOBS caps the parallel jobs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$1 type=$2
shift 2
case $folder in /*) ;; *) folder="$root/$folder" ;; esac
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$folder/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$folder" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" "$@"
else
  cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
fi
cmake --build "$folder" -j "${FURROWMARK_JOBS:-$(nproc)}"
