// What the window's 3D view costs the processor each frame, in a run of the game
// scene as a player sees it: the scene renderer's Draw through the main camera into a
// hidden window under an X server of the program's own (Mesa's software GL). The time
// is the Draw call alone, the game's frame stepped outside it; the counters give the
// median and the 99th percentile of each frame timed on its own, and what was drawn.
// Mesa rasterises on the processor too, so the renderer's own side (what it draws, in
// which order, handed to the GL) is timed with the view squeezed to one pixel: the
// same projection and the same calls, next to nothing to fill. range(0): 1 for that,
// 0 for the whole screen.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/display/sdl/GlSceneRenderer.h"
#include "platform/display/sdl/GlTextures.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/render/Camera.h"
#include "scenes/headless/HeadlessSession.h"
#include "shared/progress/PlayerData.h"
#include "tests/platform/display/sdl/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 60 * 20;

void BM_RendererFrame(benchmark::State& state) {
  engine::testing::XvfbServer server;
  if (!server.running()) {
    state.SkipWithError(("no X server: " + server.problem()).c_str());
    return;
  }
  engine::Console::SetEcho(false);
  engine::StaticState::ResetAll();
  headless::HeadlessSession session({});
  PlayerData::SetCompletedTutorial(true);
  std::string whyNot;
  engine::display::SdlDisplayOptions options;
  options.hidden = true;
  options.vsync = false;
  options.sound = false;
  auto window = engine::display::SdlDisplay::Open(options, &whyNot);
  if (window == nullptr) {
    state.SkipWithError(("no window: " + whyNot).c_str());
    return;
  }
  if (!session.LoadMainDirectly() || !session.StartRun()) {
    state.SkipWithError("no run started");
    return;
  }
  for (int i = 0; i < kWarmUpFrames; ++i)
    session.Step();
  const bool onePixel = state.range(0) != 0;
  engine::display::GlTextures textures;
  engine::display::GlSceneRenderer renderer(textures);
  const int width = engine::display::ScreenLayout::kDesignWidth;
  const int height = engine::display::ScreenLayout::kDesignHeight;
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(state.max_iterations));
  double drawn = 0;
  for (auto _ : state) {
    session.Step();
    if (!headless::HeadlessSession::RunGoingOn()) {
      if (NMenuManager* menus = NMenuManager::Manager)
        menus->EndGame();
      session.Step();
      session.StartRun();
      for (int i = 0; i < kWarmUpFrames / 10; ++i)
        session.Step();
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) {
      state.SkipWithError("no main camera");
      break;
    }
    glViewport(0, 0, onePixel ? 1 : width, onePixel ? 1 : height);
    const Clock::time_point start = Clock::now();
    renderer.Draw(*camera, width, height);
    const Clock::time_point end = Clock::now();
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    state.SetIterationTime(us / 1e6);
    micros.push_back(us);
    drawn += renderer.stats().objects;
  }
  std::sort(micros.begin(), micros.end());
  const auto at = [&](double q) {
    return micros.empty() ? 0.0 : micros[static_cast<std::size_t>(q * (micros.size() - 1))];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["objects_drawn"] =
      drawn / static_cast<double>(std::max<std::size_t>(micros.size(), 1));
  state.SetLabel(onePixel ? "the renderer's side; target: under 300 us" : "the whole screen");
  engine::Console::SetEcho(true);
}
BENCHMARK(BM_RendererFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(60 * 60);

}  // namespace
