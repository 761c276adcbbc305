#!/usr/bin/env bash
# Starts the level server for local editing on the loopback address.
#   RUNNER_LEVEL_SERVER_TOKEN=<32 letters, digits, - or _> tools/levelserver/run_level_server.sh [db] [port]
# The editor reaches it with RUNNER_LEVEL_SERVER_URL=http://127.0.0.1:<port> and the same
# token. Make a token once, for example with:
#   head -c 24 /dev/urandom | base64 | tr '+/' '-_'
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
db="${1:-$here/build/levels.sqlite}"
port="${2:-8765}"

if [ -z "${RUNNER_LEVEL_SERVER_TOKEN:-}" ]; then
  echo "run_level_server: set RUNNER_LEVEL_SERVER_TOKEN first (see the comment at the top)" >&2
  exit 2
fi

server="$here/build/debug/editor/levelserver/level_server"
if [ ! -x "$server" ]; then
  (cd "$here" && cmake --preset debug >/dev/null && cmake --build --preset debug -j4 --target level_server)
fi
exec "$server" --db "$db" --host 127.0.0.1 --port "$port"
