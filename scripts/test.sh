#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test
# suite. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build/test RelWithDebInfo -DFURROWMARK_WERROR=ON
export SDL_AUDIODRIVER=dummy
cd "$root/build/test"
ctest --output-on-failure -j "$(nproc)" --timeout 300
