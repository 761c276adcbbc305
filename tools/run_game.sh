#!/usr/bin/env bash
# Installs what is missing, builds the game (and only what it needs) with the release
# preset and starts it in its window (headless where there is no display). Arguments are
# passed to the game (see README); the test command builds the tests and benchmarks.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/setup.sh" release runner
exec "$here/build/release/runner" "$@"
