#!/usr/bin/env bash
# Starts a level server for local editing on the loopback address, its store seeded with
# the shipped level when it is empty (a store that holds a level is left as it is).
#   tools/levelserver/run_level_server.sh [db] [port]     (build/levels.sqlite, 8765)
# The token is RUNNER_LEVEL_SERVER_TOKEN when set; otherwise one is made once and kept in
# build/levelserver.token (readable by you alone), and never printed. Open the editor on
# the server from a second terminal:
#   RUNNER_LEVEL_SERVER_URL=http://127.0.0.1:8765 \
#   RUNNER_LEVEL_SERVER_TOKEN="$(cat build/levelserver.token)" tools/run_game.sh --editor
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
db="${1:-$here/build/levels.sqlite}"
port="${2:-8765}"
token_file="$here/build/levelserver.token"
level="$here/Assets/Resources/JSON/LevelData"

token_from='$RUNNER_LEVEL_SERVER_TOKEN'
if [ -z "${RUNNER_LEVEL_SERVER_TOKEN:-}" ]; then
  token_from="\$(cat $token_file)"
  mkdir -p "$here/build"
  if [ ! -s "$token_file" ]; then
    # 24 random bytes in base64 with '-' and '_': the 32 characters the editor takes.
    (umask 077 && head -c 24 /dev/urandom | base64 | tr '+/' '-_' >"$token_file")
  fi
  RUNNER_LEVEL_SERVER_TOKEN="$(cat "$token_file")"
  export RUNNER_LEVEL_SERVER_TOKEN
fi

server="$here/build/release/editor/levelserver/level_server"
if [ ! -x "$server" ]; then
  "$here/tools/setup.sh" release
fi
echo "run_level_server: open the editor with RUNNER_LEVEL_SERVER_URL=http://127.0.0.1:$port" \
  "RUNNER_LEVEL_SERVER_TOKEN=\"$token_from\" tools/run_game.sh --editor"
exec "$server" --db "$db" --host 127.0.0.1 --port "$port" \
  --seed-tiles "$level/ServerData_tiles.json" --seed-segments "$level/ServerData_segments.json"
