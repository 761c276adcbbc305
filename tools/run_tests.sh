#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test.
#   tools/run_tests.sh [preset]   (debug by default; asan for the sanitizer build)
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${1:-debug}"
"$here/tools/setup.sh" "$preset"
cd "$here"
ctest --preset "$preset"
