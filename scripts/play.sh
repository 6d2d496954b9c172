#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build/release Release -DFURROWMARK_TESTS=OFF -DFURROWMARK_BENCH=OFF
game="$root/build/release/app/furrowmark"
if [ $# -gt 0 ]; then
  exec "$game" "$@"
fi
# Until the menu exists, the gallery is what there is to see and hear. Without a display the game
# says so and runs headless for a few seconds instead.
exec "$game" --scene Gallery
