#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game in its
# window (headless where there is no display). Arguments are passed to the game (see README).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/setup.sh" release
exec "$here/build/release/runner" "$@"
