// What number text costs: the HUD formats counters every frame and the level
// loader parses thousands of numbers at start-up.
#include <benchmark/benchmark.h>

#include "platform/text/NumberText.h"
#include "platform/text/TextFormat.h"

static void BM_FormatFloatGeneral(benchmark::State& state) {
  float v = 1234.5678f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::text::FormatFloat(v));
    v += 0.25f;
  }
}
BENCHMARK(BM_FormatFloatGeneral);

static void BM_FormatCoinsGrouped(benchmark::State& state) {
  int coins = 1234567;
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::text::FormatInt(coins++, "N0"));
}
BENCHMARK(BM_FormatCoinsGrouped);

static void BM_ParseLevelNumber(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::text::ParseFloat("-12.75"));
}
BENCHMARK(BM_ParseLevelNumber);

static void BM_CompositeFormat(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::text::Format("Segment {0} at {1:0.00} x{2}", "Park", 2.5f, 3));
}
BENCHMARK(BM_CompositeFormat);
