// What the whole game costs headless: boot to the idle track, and one steady-state frame
// of a run in the game scene (its median and spread over a long run, and how many heap
// allocations a frame makes, counted by replacing the global allocator in this program).
// The targets are printed beside the numbers; nothing is asserted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/core/Console.h"
#include "platform/core/FrameLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/headless/HeadlessSession.h"
#include "shared/progress/PlayerData.h"

namespace {

std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  const auto alignment = static_cast<std::size_t>(align);
  const std::size_t rounded =
      (std::max<std::size_t>(size, 1) + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded)) {
    return p;
  }
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;

// Frames of warm-up before a run counts as steady: past the start glide, the first
// speed-ups and the pools' first fill.
constexpr int kWarmUpFrames = 60 * 20;
// A long run: ten minutes of game time at 60 frames per second.
constexpr int kMeasuredFrames = 60 * 60 * 10;

void BM_BootToIdleTrack(benchmark::State& state) {
  engine::Console::SetEcho(false);
  long long frames = 0;
  const long long allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    engine::StaticState::ResetAll();
    headless::HeadlessSession session({});
    if (!session.BootToIdleTrack()) {
      state.SkipWithError("the game never reached the idle track");
      break;
    }
    frames = session.FramesStepped();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["allocs_per_boot"] =
      static_cast<double>(gAllocations.load() - allocationsBefore) /
      static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.SetLabel("target: under 50 ms");
  engine::Console::SetEcho(true);
}
BENCHMARK(BM_BootToIdleTrack)->Unit(benchmark::kMillisecond)->Iterations(10);

// What a scene holds beyond the game's own objects, made again whenever a new run has
// taken it away.
using Extras = void (*)(int count);

// Timed run frames on a started run, with the allocations they make. A car that crashed
// is no steady frame: a new run starts, outside the count, and the extras come back.
void MeasureRunFrames(benchmark::State& state, int extraCount, Extras extras) {
  engine::Console::SetEcho(false);
  engine::StaticState::ResetAll();
  headless::HeadlessSession session({});
  // The city as a returning player drives it, not the tutorial's slowed first run.
  PlayerData::SetCompletedTutorial(true);
  if (!session.LoadMainDirectly() || !session.StartRun()) {
    state.SkipWithError("no run started");
    return;
  }
  engine::Handle<engine::GameObject> firstExtra;
  const auto placeExtras = [&] {
    if (extras == nullptr || extraCount == 0 || firstExtra.Get() != nullptr)
      return;
    extras(extraCount);
    firstExtra = engine::GameObject::Find("extra");
  };
  placeExtras();
  for (int i = 0; i < kWarmUpFrames; ++i) {
    session.Step();
  }
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  long long allocatingFrames = 0;
  long long mostInAFrame = 0;
  long long restartAllocations = 0;
  long long restarts = 0;
  const long long allocationsBefore = gAllocations.load();
  const std::uint64_t walksBefore = engine::FrameLists::Walks();
  for (auto _ : state) {
    const long long before = gAllocations.load(std::memory_order_relaxed);
    const Clock::time_point start = Clock::now();
    session.Step();
    const Clock::time_point end = Clock::now();
    const long long made = gAllocations.load(std::memory_order_relaxed) - before;
    allocatingFrames += made > 0 ? 1 : 0;
    mostInAFrame = std::max(mostInAFrame, made);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    if (!headless::HeadlessSession::RunGoingOn()) {
      state.PauseTiming();
      const long long restartBefore = gAllocations.load();
      if (NMenuManager* menus = NMenuManager::Manager) {
        menus->EndGame();
      }
      session.Step();
      session.StartRun();
      placeExtras();
      for (int i = 0; i < kWarmUpFrames / 10; ++i) {
        session.Step();
      }
      restartAllocations += gAllocations.load() - restartBefore;
      ++restarts;
      state.ResumeTiming();
    }
  }
  const long long allocations = gAllocations.load() - allocationsBefore - restartAllocations;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * (micros.size() - 1))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) /
                                       static_cast<double>(std::max<std::size_t>(micros.size(), 1));
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInAFrame);
  state.counters["runs_restarted"] = static_cast<double>(restarts);
  // How often a frame found the tree changed and walked the scenes for its lists.
  state.counters["walks_per_frame"] =
      static_cast<double>(engine::FrameLists::Walks() - walksBefore) /
      static_cast<double>(std::max<std::size_t>(micros.size(), 1));
  engine::Console::SetEcho(true);
}

// One run frame; the benchmark's own time is the mean, the counters give the median and
// the 99th percentile of each frame timed on its own, and the allocations.
void BM_SteadyRunFrame(benchmark::State& state) {
  MeasureRunFrames(state, 0, nullptr);
  state.SetLabel("targets: median under 10 us; no allocation");
}
BENCHMARK(BM_SteadyRunFrame)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

// Boxes far behind the start, on the layers the car's probes ask about: no probe of a
// run comes near them, so they should cost the frame nothing.
void FarColliders(int count) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("extra");
    go->transform().SetPosition(
        {static_cast<float>(i % 3 - 1) * 1.5f, 0.5f, -2000.0f - static_cast<float>(i) * 2.0f});
    go->SetLayer(i % 2 == 0 ? 0 : 12);
    go->AddComponent<engine::BoxCollider>();
  }
}

// A component with no per-frame work, like the many markers and holders of the game.
class Idle : public engine::Component {};

// Objects that do nothing each frame: every other one is inactive, as pooled ones are.
void IdleObjects(int count) {
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::GameObject::Create("extra");
    go->AddComponent<Idle>();
    if (i % 2 == 1)
      go->SetActive(false);
  }
}

// The run frame as the scene grows by what the frame has no work for: the median stays
// where it is with none extra. range(0): extra objects; range(1): 0 far colliders, 1 idle.
void BM_RunFrameGrowth(benchmark::State& state) {
  const bool idle = state.range(1) != 0;
  MeasureRunFrames(state, static_cast<int>(state.range(0)), idle ? &IdleObjects : &FarColliders);
  state.SetLabel(idle ? "idle objects" : "far colliders");
}
BENCHMARK(BM_RunFrameGrowth)
    ->ArgsProduct({{0, 100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60 * 60 * 2);

}  // namespace
