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
# Until the menu exists, a drive in the country is what there is to play: GreenMeadow's trailer
# to RiverBend. The adverts are simulated, so the game need not wait for a network. Without a
# display there is nobody to drive: the scripted driver plays the job headless instead.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the scripted driver plays the job headless instead."
  exec "$game" --headless --autoplay --start GreenMeadow --destination RiverBend --trailer 1 --vehicle 0 --online
fi
exec "$game" --scene PlayMode --start GreenMeadow --destination RiverBend --trailer 1 --vehicle 0 --online
