// What the whole game costs headless: boot to the idle track, and one steady-state frame
// of a run in the game scene (its median and spread over a long run, and how many heap
// allocations a frame makes, counted by replacing the global allocator in this program).
// The targets are printed beside the numbers; nothing is asserted.
//
// To find where a measured frame allocates, run with RUNNER_BENCH_TRACE_ALLOCS=N: the
// first N allocations of the timed frames print the frame's number and the call stack as
// offsets into this program, for `addr2line -f -C -i -e bench_GameFrameBench OFFSETS`
// (a debug build gives the lines).
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "menus/NMenuManager.h"
#include "menuservices/ads/Interstitials.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/Console.h"
#include "platform/core/FrameLists.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/physics/BoxCollider.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "scenes/headless/HeadlessSession.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

namespace {

std::atomic<long long> gAllocations{0};

// The tracing of the measured frames' allocations; see the top of the file.
struct AllocationTrace {
  long long left = 0;    // stacks still to print
  long long frame = -1;  // the timed frame under way; -1 outside the timed frames
  bool inside = false;   // printing one: its own allocations go untraced
};
AllocationTrace gTrace;

extern "C" char __executable_start;

void TraceAllocation(std::size_t size) {
  if (gTrace.frame < 0 || gTrace.left <= 0 || gTrace.inside)
    return;
  gTrace.inside = true;
  --gTrace.left;
  void* stack[48];
  const int depth = backtrace(stack, 48);
  std::fprintf(stderr, "allocation of %zu bytes in timed frame %lld:", size, gTrace.frame);
  for (int i = 1; i < depth; ++i)
    std::fprintf(stderr, " %#lx",
                 static_cast<unsigned long>(static_cast<char*>(stack[i]) - &__executable_start));
  std::fprintf(stderr, "\n");
  gTrace.inside = false;
}

void* Allocate(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation(size);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  TraceAllocation(size);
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

// True while the run's car drives: not crashed, its run not over.
bool CarDriving() {
  if (!headless::HeadlessSession::RunGoingOn() || GameData::GameState != GameState::Playing)
    return false;
  const csVellDash* run = csVellDash::Instance();
  const GamePlayer* player = run != nullptr ? run->m_GamePlayer.Get() : nullptr;
  return player != nullptr && player->currentPlayerState != PlayerState::Dead;
}

// Plays out the end of a crashed run as a headless player does: the revive offer turned
// down, a message box on the death screen (the rating prompt) answered no, and the death
// screen kept until its advert has come and gone. Starting the next run under either
// would leave that run paused behind its pause screen: the advert takes the focus from
// it, and a message box up during play pauses it.
void FinishRun(headless::HeadlessSession& session) {
  using Adverts = TWPlugins::Ads::InterstitialController;
  constexpr int kMostFrames = 60 * 60;
  for (int i = 0; i < kMostFrames && headless::HeadlessSession::RunGoingOn(); ++i) {
    session.Step();
    headless::HeadlessSession::TurnDownReviveOffer();
  }
  for (int i = 0; i < kMostFrames; ++i) {
    if (TWMsgBox::IsShowingDialog() && TWMsgBox::_Instance != nullptr) {
      const TWMsgBox::TWMsgBoxMessage* box = TWMsgBox::_Instance->CurrentMessage();
      if (box != nullptr && box->MsgType == TWMsgBoxType::OK)
        TWMsgBox::_Instance->ButtonOk_OnClick();
      else
        TWMsgBox::_Instance->ButtonNo_OnClick();
    } else if (!Adverts::TryingToShow("DeathScreen") &&
               !engine::ads::ScriptedAdNetwork::Showing(engine::ads::AdFormat::Interstitial)) {
      return;
    }
    session.Step();
  }
}

// Timed run frames on a started run, with the allocations they make. A car that crashed
// is no steady frame: the frame of the crash is counted apart, and the rest of that run
// and a new one start outside the count, where the extras come back.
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
  if (const char* traced = std::getenv("RUNNER_BENCH_TRACE_ALLOCS")) {
    gTrace.left = std::atoll(traced);
    void* warm[1];
    backtrace(warm, 1);  // loads the unwinder now, not inside a traced allocation
  }
  long long frame = 0;
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  long long allocations = 0;
  long long allocatingFrames = 0;
  long long mostInAFrame = 0;
  long long crashFrames = 0;
  long long crashAllocations = 0;
  long long restarts = 0;
  const std::uint64_t walksBefore = engine::FrameLists::Walks();
  for (auto _ : state) {
    if (!CarDriving()) {
      state.PauseTiming();
      FinishRun(session);
      if (NMenuManager* menus = NMenuManager::Manager) {
        menus->EndGame();
      }
      session.Step();
      if (!session.StartRun()) {
        state.SkipWithError("a new run did not start");
        break;
      }
      placeExtras();
      for (int i = 0; i < kWarmUpFrames / 10; ++i) {
        session.Step();
      }
      ++restarts;
      state.ResumeTiming();
    }
    const long long before = gAllocations.load(std::memory_order_relaxed);
    gTrace.frame = frame++;
    const Clock::time_point start = Clock::now();
    session.Step();
    const Clock::time_point end = Clock::now();
    gTrace.frame = -1;
    const long long made = gAllocations.load(std::memory_order_relaxed) - before;
    if (!CarDriving()) {
      if (gTrace.left > 0)
        std::fprintf(stderr, "frame %lld was a crash\n", frame - 1);
      ++crashFrames;
      crashAllocations += made;
      continue;
    }
    allocations += made;
    allocatingFrames += made > 0 ? 1 : 0;
    mostInAFrame = std::max(mostInAFrame, made);
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  gTrace.left = 0;
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * (micros.size() - 1))];
  };
  const auto perFrame = [&](double total) {
    return total / static_cast<double>(std::max<std::size_t>(micros.size(), 1));
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["steady_frames"] = static_cast<double>(micros.size());
  state.counters["allocs_per_frame"] = perFrame(static_cast<double>(allocations));
  state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
  state.counters["most_allocs_in_a_frame"] = static_cast<double>(mostInAFrame);
  // The frames in which the car crashed, and what they allocated: the death's screens
  // and routines begin there.
  state.counters["crash_frames"] = static_cast<double>(crashFrames);
  state.counters["allocs_in_crash_frames"] = static_cast<double>(crashAllocations);
  state.counters["runs_restarted"] = static_cast<double>(restarts);
  // How often a frame found the tree changed and walked the scenes for its lists.
  state.counters["walks_per_frame"] =
      perFrame(static_cast<double>(engine::FrameLists::Walks() - walksBefore));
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
