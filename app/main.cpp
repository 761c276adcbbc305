// The game executable: starts the engine in the loading scene, which loads the
// game scene "main" and starts the services, and shows it in a window until the
// window is closed. Without a display (or with --headless) it steps frames at a
// fixed 1/60 s instead, showing nothing.
//   runner [--headless] [--frames N] [--web | --editor]
//     --frames N  stop after N frames (headless: 120 unless given)
//     --web       start the web build's loading scene, which loads "Demo"
//     --editor    open the level editor (scene "Editor"), which talks to the level server,
//                 in a wide window (1280 by 800, or the desktop's usable area where that is
//                 smaller) that its panels and 3D view fill
//   runner --play SCRIPT [--fps N] [--seed N] [--clock T] [--limit S] [--json] [--hashes FILE]
//     plays a script into one headless run and prints its summary (scenes/headless/PlayCommand.h)
//   runner --help
// The command line is read first (scenes/launch/GameCommandLine.h): anything it does not
// take ends the process with status 2 before anything starts. A game whose profile could
// not be saved at the end says so on its last line and exits with status 1.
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
#include "platform/files/Files.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/GameScenes.h"
#include "scenes/headless/PlayCommand.h"
#include "scenes/launch/GameCommandLine.h"

namespace {

constexpr long kDefaultFrames = 120;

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
    // The game's portrait window is taller than many laptops' screens: it shrinks whole to
    // fit rather than open with its top and bottom off the screen.
    options.fitDesktop = true;
    options.keepShape = true;
    if (editor) {
      options.keepShape = false;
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
  const launch::GameCommandLine line = launch::ReadGameCommandLine(args);
  switch (line.action) {
    case launch::GameCommandLine::Action::Help:
      std::cout << launch::HelpText();
      return 0;
    case launch::GameCommandLine::Action::Refuse:
      std::cerr << line.refusal << '\n';
      return launch::kRefusedStatus;
    case launch::GameCommandLine::Action::Play:
      return headless::RunPlayCommand(args, std::cout, std::cerr);
    case launch::GameCommandLine::Action::Game:
      break;
  }
  const bool headless = line.headless;
  const bool editor = line.editor;
  long frames = line.frames;
  // The profile lives in the player's data folder and survives the process; without a
  // folder of this user's own for it the game does not start.
  std::string noFolder;
  if (engine::Files::PersistentDataPath().empty() || engine::Files::TemporaryCachePath().empty()) {
    engine::Files::PrivateTemporaryFolder(&noFolder);
    std::cerr << "runner: neither XDG_DATA_HOME nor HOME is set, and there is no private folder "
                 "for the profile (" +
                     noFolder + "); set HOME or XDG_DATA_HOME\n";
    return 1;
  }
  const std::string profilePath = engine::FilePreferenceStore::DefaultPath();
  engine::PlayerPrefs::SetStore(std::make_unique<engine::FilePreferenceStore>(profilePath));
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
    engine.LoadScene(line.web ? scenes::kWebBoot : scenes::kBoot);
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
  if (!engine::PlayerPrefs::Save()) {
    std::cout.flush();
    std::cerr << "runner: the profile could not be saved to " << profilePath
              << "; this session's progress is lost\n";
    return 1;
  }
  return 0;
}
