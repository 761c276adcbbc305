// How much a log line costs when nothing echoes it (the common case in a run).
#include <benchmark/benchmark.h>

#include "platform/core/Console.h"

static void BM_ConsoleLogSilenced(benchmark::State& state) {
  engine::Console::SetEcho(false);
  for (auto _ : state)
    engine::Console::Log("Segment added");
  engine::Console::SetEcho(true);
}
BENCHMARK(BM_ConsoleLogSilenced);
