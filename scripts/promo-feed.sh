#!/usr/bin/env bash
# Starts a made-up cross-promotion feed over HTTPS on 127.0.0.1 (a certificate made on the spot)
# and the game beside it, pointed at the feed through a copy of its content. Promotions show from
# about three seconds after the start: icons on the main screen and in the garage, a banner on
# the feedback screen, and the full-screen promotion each time the menu is entered after a drive.
# Extra arguments go to the game. The feed server stops with the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
folder="$root/build/promo"
if [ ! -f "$folder/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$folder" -DCMAKE_BUILD_TYPE=Release -DFURROWMARK_BENCH=OFF >/dev/null
fi
cmake --build "$folder" -j "${FURROWMARK_JOBS:-$(nproc)}" --target furrowmark furrowmark-feed-server

content=$(mktemp -d)
"$folder/tests/support/furrowmark-feed-server" --content-out "$content" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$content"' EXIT
for _ in $(seq 300); do
  [ -f "$content/game.json" ] && break
  kill -0 "$server" 2>/dev/null || { echo "the feed server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -f "$content/game.json" ] || { echo "the feed server did not start in 30 s" >&2; exit 1; }
"$folder/app/furrowmark" --content-dir "$content" --online "$@"
