#pragma once
// The editor in its window, opened as the runner opens it (1280 by 800, filled, within the
// desktop's usable area), its first frame stepped without asking a level server for the
// level.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/REMain.h"
#include "editor/nodes/REMeshLoader.h"
#include "platform/graphics/Texture.h"
#include "tests/platform/display/sdl/WindowFixture.h"
#include "tests/support/ScopedComponent.h"

namespace DazIvoz::testing {

class EditorWindowFixture : public engine::testing::WindowFixture {
 protected:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  engine::display::SdlDisplayOptions WindowOptions() const override {
    engine::display::SdlDisplayOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.fillWindow = true;
    options.fitDesktop = true;
    return options;
  }

  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    LoadEmptyScene();
    // Missing meshes would open the log window over the view.
    REMeshLoader::SetSource([](const std::string&) { return nullptr; },
                            [](const std::string&) { return true; });
    // Testing mode keeps the first frame from asking a level server for the level.
    REMain::IsInTestingMode = true;
    editor_ = std::make_unique<engine::testing::ScopedComponent<REMain>>("Editor");
    StepFrames(1);
    REMain::IsInTestingMode = false;
  }

  void TearDown() override {
    editor_.reset();
    REMeshLoader::ResetStatics();
    WindowFixture::TearDown();
  }

  REMain& editor() { return **editor_; }

  // A frame of the editor: its update, then the window's GUI pass drawn.
  engine::Texture EditorFrame() {
    StepFrames(1);
    return Frame();
  }

  std::unique_ptr<engine::testing::ScopedComponent<REMain>> editor_;
};

}  // namespace DazIvoz::testing
