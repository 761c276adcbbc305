// The game executable: starts the engine in the loading scene, which loads the
// game scene "main" and starts the services, and shows it in a window until the
// window is closed. Without a display (or with --headless) it steps frames at a
// fixed 1/60 s instead, showing nothing.
//   runner [--headless] [--frames N] [--web]
//     --frames N  stop after N frames (headless: 120 unless given)
//     --web       start the web build's loading scene, which loads "Demo"
//     --editor    open the level editor (scene "Editor"), which talks to the level server,
//                 in a wide window (1280 by 800) that its panels and 3D view fill
//   runner --play SCRIPT [--fps N] [--seed N] [--clock T] [--limit S] [--json] [--hashes FILE]
//     plays a script into one headless run and prints its summary (scenes/headless/PlayCommand.h)
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/screen/DrawingSettings.h"
#include "platform/app/Application.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/device/UrlOpener.h"
#include "platform/display/Display.h"
#include "platform/display/sdl/SdlDisplay.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "scenes/headless/PlayCommand.h"

namespace {

constexpr int kDefaultFrames = 120;
constexpr int kMaxFrames = 10'000'000;

// Frames to step, from "--frames N"; bad values fall back to the default with a
// warning. -1 when the flag is not there.
int FramesFromArgs(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--frames")
      continue;
    if (i + 1 >= argc) {
      engine::Console::Warning("--frames needs a number; stepping the default");
      return kDefaultFrames;
    }
    char* end = nullptr;
    const long n = std::strtol(argv[i + 1], &end, 10);
    if (end == argv[i + 1] || *end != '\0' || n < 0 || n > kMaxFrames) {
      engine::Console::Warning(std::string("--frames wants a whole number from 0 to ") +
                               std::to_string(kMaxFrames) + "; got '" + argv[i + 1] + "'");
      return kDefaultFrames;
    }
    return static_cast<int>(n);
  }
  return -1;
}

bool HasFlag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == flag)
      return true;
  return false;
}

bool IsEditorShown() {
  const engine::Scene* scene = engine::SceneManager::GetActiveScene();
  return scene != nullptr && scene->name() == scenes::kEditor;
}

// The level editor's panels sit beside a 3D view: a wide window that they fill.
constexpr int kEditorWindowWidth = 1280;
constexpr int kEditorWindowHeight = 800;

// The window, or the headless display when asked for or when there is no screen.
std::unique_ptr<engine::display::Display> OpenDisplay(bool headless, bool editor) {
  if (!headless) {
    engine::display::SdlDisplayOptions options;
    if (editor) {
      options.width = kEditorWindowWidth;
      options.height = kEditorWindowHeight;
      options.fillWindow = true;
    }
    std::string whyNot;
    if (auto window = engine::display::SdlDisplay::Open(options, &whyNot))
      return window;
    engine::Console::Log("No window: " + whyNot + "; running headless");
  }
  return std::make_unique<engine::display::HeadlessDisplay>();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (headless::WantsPlay(args)) {
    return headless::RunPlayCommand(args, std::cout, std::cerr);
  }
  const bool headless = HasFlag(argc, argv, "--headless");
  const bool editor = HasFlag(argc, argv, "--editor");
  int frames = FramesFromArgs(argc, argv);
  // The profile lives in the player's data folder and survives the process.
  engine::PlayerPrefs::SetStore(
      std::make_unique<engine::FilePreferenceStore>(engine::FilePreferenceStore::DefaultPath()));
  std::unique_ptr<engine::display::Display> display = OpenDisplay(headless, editor);
  // A window runs until it is closed; headless, the default number of frames.
  if (frames < 0 && display->name() == "headless")
    frames = kDefaultFrames;
  // With a window a person is there: links open in the desktop's browser or mailer.
  engine::UrlOpener::UseSystemOpener(display->name() != "headless");
  // The layouts scale with the screen the display reports.
  display->SetScreenSizeListener([](int, int) { DrawingSettings::DetectDimensions(); });
  DrawingSettings::DetectDimensions();
#ifndef NDEBUG
  engine::Application::SetDebugBuild(true);
#endif
  engine::Engine& engine = engine::Engine::Create();
  scenes::RegisterGameScenes();
  engine::Console::Log("Game started");
  if (editor)
    engine.LoadScene(scenes::kEditor);
  else
    engine.LoadScene(HasFlag(argc, argv, "--web") ? scenes::kWebBoot : scenes::kBoot);
  auto* window = dynamic_cast<engine::display::SdlDisplay*>(display.get());
  for (long long i = 0; (frames < 0 || i < frames) && !engine.HasQuit() && display->PumpEvents();
       ++i) {
    engine.Step(display->FrameSeconds());
    // The editor's panels fill the window; a test run it starts plays on the game's own
    // portrait screen, laid out for it.
    if (window != nullptr)
      window->SetFillsWindow(IsEditorShown());
    display->Present();
  }
  display.reset();
  engine::Console::Log("Stepped " + std::to_string(engine::Time::frameCount()) + " frames");
  engine.Quit();
  engine::Engine::Shutdown();
  engine::PlayerPrefs::Save();
  return 0;
}
