#!/usr/bin/env bash
# The fuzz programs (fuzz/): builds the fuzz preset (clang 16, libFuzzer, address and
# undefined-behaviour sanitizers), then
#   tools/fuzz.sh                   replays every committed corpus once, then mutates each
#                                   for a bounded, seeded number of runs (CI runs this)
#   tools/fuzz.sh NAME [SECONDS]    fuzzes fuzz_NAME for a while (default 300 s); new
#                                   inputs go to build/fuzz/corpus/NAME, and
#                                   tools/fuzz.sh --merge NAME folds them into the
#                                   committed corpus (only those that reach new code)
# A failing input is written to build/fuzz/artifacts/ and the script exits non-zero.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/tools/setup.sh" fuzz
cd "$here"
bin=build/fuzz/fuzz
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"
common=(-rss_limit_mb=2048 -timeout=10 -artifact_prefix="$artifacts/" -print_final_stats=0)

names() {
  for corpus in fuzz/corpus/*/; do basename "$corpus"; done
}

if [ "${1:-}" = "--merge" ]; then
  name="${2:?which fuzz program}"
  "$bin/fuzz_$name" "${common[@]}" -merge=1 -use_counters=0 "fuzz/corpus/$name" "build/fuzz/corpus/$name"
  exit 0
fi

if [ -n "${1:-}" ]; then
  name="$1"
  mkdir -p "build/fuzz/corpus/$name"
  exec "$bin/fuzz_$name" "${common[@]}" -max_total_time="${2:-300}" -max_len=16384 \
    "build/fuzz/corpus/$name" "fuzz/corpus/$name"
fi

# Replay, then a short seeded mutation run from a scratch copy (the committed corpus is
# left as it is). Each target is bounded by runs and by time (five seconds each, for the
# eleven targets), so this stays near a minute.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
for name in $(names); do
  echo "fuzz: $name: replaying $(find "fuzz/corpus/$name" -type f | wc -l) inputs"
  "$bin/fuzz_$name" "${common[@]}" -runs=0 "fuzz/corpus/$name" 2>"$scratch/$name.log" ||
    { cat "$scratch/$name.log"; echo "fuzz: $name: a committed input fails"; exit 1; }
  cp -r "fuzz/corpus/$name" "$scratch/$name"
  "$bin/fuzz_$name" "${common[@]}" -seed=1 -runs=60000 -max_total_time=5 -max_len=8192 \
    "$scratch/$name" 2>"$scratch/$name.log" ||
    { tail -n 60 "$scratch/$name.log"; echo "fuzz: $name: a mutated input fails (see $artifacts)"; exit 1; }
done
echo "fuzz: every corpus replayed"
