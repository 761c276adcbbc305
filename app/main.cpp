// The game executable: starts the engine headless in the loading scene, which
// loads the game scene "main" and starts the services, and steps frames at a
// fixed 1/60 s.
//   runner [--frames N] [--web]   (default 120 frames; --web starts the web
//                                  build's loading scene, which loads "Demo")
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kDefaultFrames = 120;
constexpr int kMaxFrames = 10'000'000;

// Frames to step, from "--frames N"; bad values fall back to the default with a warning.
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
  return kDefaultFrames;
}

bool HasFlag(int argc, char** argv, std::string_view flag) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == flag)
      return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = FramesFromArgs(argc, argv);
  // The profile lives in the player's data folder and survives the process.
  engine::PlayerPrefs::SetStore(
      std::make_unique<engine::FilePreferenceStore>(engine::FilePreferenceStore::DefaultPath()));
  engine::Engine& engine = engine::Engine::Create();
  scenes::RegisterGameScenes();
  engine::Console::Log("Game started");
  engine.LoadScene(HasFlag(argc, argv, "--web") ? scenes::kWebBoot : scenes::kBoot);
  for (int i = 0; i < frames && !engine.HasQuit(); ++i)
    engine.Step(1.0f / 60.0f);
  engine::Console::Log("Stepped " + std::to_string(engine::Time::frameCount()) + " frames");
  engine.Quit();
  engine::Engine::Shutdown();
  engine::PlayerPrefs::Save();
  return 0;
}
