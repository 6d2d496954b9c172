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
# The whole game from its first scene: consent, welcome, loading, the menu, the drives. The
# adverts are simulated, so the game need not wait for a network. Without a display there is
# nobody to play: the scripted player plays the same game headless instead, from the consent
# screen through the menu into a job and home again.
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: the scripted player plays the game headless instead, from its first scene."
  exec "$game" --headless --autoplay --jobs 1 --online
fi
exec "$game" --online
