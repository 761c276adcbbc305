#pragma once
// A window under an X server of the test program's own: each test gets a fresh
// engine and a fresh window, draws a frame and reads it back. Skips, saying
// why, where Xvfb is not installed.

#include <memory>
#include <string>

#include "platform/display/sdl/SdlDisplay.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Texture.h"
#include "tests/platform/display/sdl/XvfbServer.h"
#include "tests/support/EngineFixture.h"

namespace engine::testing {

class WindowFixture : public EngineFixture {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  // For a suite whose screen is not the usual one: its SetUpTestSuite starts the server
  // with this screen (width x height x depth) instead.
  static void StartServer(const std::string& screen);
  void SetUp() override;
  void TearDown() override;
  // The window a test opens; the game's portrait screen unless a test asks otherwise.
  virtual display::SdlDisplayOptions WindowOptions() const { return {}; }

  display::SdlDisplay& window() { return *window_; }
  // Takes the window's events, draws and reads the frame back.
  Texture Frame();
  // Writes the frame as "screenshots/<name>.png" under the working folder.
  void Save(const Texture& frame, const std::string& name);

 private:
  static XvfbServer* server_;
  std::unique_ptr<display::SdlDisplay> window_;
};

// Whether a pixel shows the material colour under the window's light: the
// colour times a brightness between the ambient share and one.
::testing::AssertionResult IsLit(Color32 pixel, Color material);
// Whether a pixel is the colour itself, unlit, within a step or two of rounding.
::testing::AssertionResult IsExactly(Color32 pixel, Color expected);

}  // namespace engine::testing
