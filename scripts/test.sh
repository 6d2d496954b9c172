#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test
# suite. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build/test RelWithDebInfo -DFURROWMARK_WERROR=ON
export SDL_AUDIODRIVER=dummy
cd "$root/build/test"
run=(ctest --output-on-failure -j "$(nproc)" --timeout 300)
# The windowed tests need a display; without one, give them a virtual one.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}")
fi
"${run[@]}"
