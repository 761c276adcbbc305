// The editor's wide window on a screen narrower than it: it opens within the screen, and
// its panels lay themselves out in what the window has, every label whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/REMain.h"
#include "platform/device/Device.h"
#include "platform/display/sdl/ImGuiGui.h"
#include "platform/gui/Gui.h"
#include "tests/editor/window/EditorWindowFixture.h"

namespace DazIvoz {
namespace {

// A small laptop's screen.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

class EditorSmallScreenTest : public testing::EditorWindowFixture {
 protected:
  static void SetUpTestSuite() {
    StartServer(std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24");
  }
};

TEST_F(EditorSmallScreenTest, TheWindowOpensWithinTheScreenAndItsPanelsShowWhole) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(x + w, kScreenWidth) << "the window's right part is off the screen";
  EXPECT_LE(y + h, kScreenHeight) << "the window's bottom part is off the screen";
  EXPECT_EQ(engine::Device::ScreenWidth(), w) << "the editor lays out what the window has";
  EXPECT_EQ(engine::Device::ScreenHeight(), h);

  // A tile in the workspace, selected: the toolbox, the hierarchy and the inspector.
  auto tile = std::make_shared<RETileData>();
  tile->Name = "Bus Stop Left";
  tile->CreateNewObstacle();
  editor().m_MasterTiles.push_back(tile);
  editor().AddToWorkspace(tile);
  EditorFrame();
  const engine::Texture frame = EditorFrame();
  EXPECT_EQ(frame.Width(), w);
  EXPECT_EQ(frame.Height(), h);
  Save(frame, "editor_small_screen");

  auto* imgui = dynamic_cast<engine::display::ImGuiGui*>(&engine::gui::Current());
  ASSERT_NE(imgui, nullptr);
  ASSERT_FALSE(imgui->DrawnControls().empty());
  for (const auto& control : imgui->DrawnControls()) {
    EXPECT_TRUE(engine::display::ImGuiGui::IsWhole(control))
        << "'" << control.text << "' in '" << control.window << "'";
    EXPECT_LE(control.item.x + control.item.width, static_cast<float>(w) + 0.5f)
        << "'" << control.text << "' runs off the window";
    // What a scroll view holds may lie beyond what it shows; the rest is on the screen.
    if (!control.inScrollView) {
      EXPECT_GE(control.item.y, -0.5f) << "'" << control.text << "' above the window";
      EXPECT_LE(control.item.y + control.item.height, static_cast<float>(h) + 0.5f)
          << "'" << control.text << "' below the window";
    }
  }
}

}  // namespace
}  // namespace DazIvoz
