#pragma once
// The editor scene headless: a controller in an empty scene, the level server on
// loopback, no meshes, and the recorded GUI to click and type through.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/REMain.h"
#include "editor/levelserver/LevelServer.h"
#include "editor/nodes/REMeshLoader.h"
#include "editor/server/RELevelServerAddress.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGui.h"
#include "tests/editor/SettleRequests.h"
#include "tests/editor/StartEditor.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace DazIvoz::testing {

using engine::gui::RecordingGui;

inline constexpr const char* kToken = "Tok3n-for_the-editor-scene-tests";  // 32 characters

class EditorSceneFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(server_.Start());
    RELevelServerAddress::Configure("http://127.0.0.1:" + std::to_string(server_.Port()), kToken);
    LoadEmptyScene();
    // The editor names every missing mesh at start, which opens the log window; these
    // tests start from a closed one.
    REMeshLoader::SetSource([](const std::string&) { return nullptr; },
                            [](const std::string&) { return true; });
    editor_ = StartEditorWithoutDownload([this] { StepFrames(1); });
  }

  void TearDown() override {
    Settle();
    editor_.reset();
    server_.Stop();
    REMeshLoader::ResetStatics();
    EngineFixture::TearDown();
  }

  REMain& editor() { return **editor_; }
  RecordingGui& gui() { return RecordingGui::Shared(); }

  // A GUI pass, then the frame that runs what it queued.
  void Pass() {
    engine::gui::RunPass();
    StepFrames(1);
  }
  void Click(const std::string& text, const std::string& window = {}) {
    gui().Click(text, window);
    Pass();
    EXPECT_EQ(gui().missed(), 0) << "no control '" << text << "' in '" << window << "'";
  }
  void Type(const std::string& id, const std::string& text, const std::string& window) {
    gui().Type(id, text, window);
    Pass();
    EXPECT_EQ(gui().missed(), 0) << "no field '" << id << "' in '" << window << "'";
  }
  bool Shows(const std::string& text, const std::string& window = {}) {
    engine::gui::RunPass();
    return gui().Find(text, window).has_value();
  }

  // Labels of the panels (the hierarchy, the inspector), not of a floating window.
  int CountInPanels(const std::string& text) {
    engine::gui::RunPass();
    int count = 0;
    for (const auto& record : gui().records())
      count += record.text == text && record.window.empty() ? 1 : 0;
    return count;
  }

  // Steps frames until the level server has answered every request.
  void Settle() {
    DazIvoz::testing::SettleRequests([this] { StepFrames(1); });
  }

  // A tile and a segment made through the toolbox, the tile in the segment.
  void MakeBridgeInSegment() {
    Click("New Tile");
    Type("name", "Bridge", "Create Tile");
    Click("Create", "Create Tile");
    Click("New Seg.");
    Click("Create", "Create Segment");
    Click("Segments");
    Click("New Segment 0", "Segment Explorer");
    Click("Add To Workspace", "Segment Explorer");
    Click("Tiles");
    Click("Bridge", "Tile Explorer");
    Click("Add To Segment", "Tile Explorer");
    Settle();
  }

  levelserver::LevelServer server_{kToken, ":memory:"};
  std::unique_ptr<engine::testing::ScopedComponent<REMain>> editor_;
};

}  // namespace DazIvoz::testing
