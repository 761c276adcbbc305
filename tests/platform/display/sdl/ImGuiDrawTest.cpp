// The GUI pass in the window: Dear ImGui draws a placed control where the GUI put it and
// leaves the rest of the screen to the game.
#include <gtest/gtest.h>

#include "platform/gui/Gui.h"
#include "tests/platform/display/sdl/WindowFixture.h"

namespace engine::testing {
namespace {

class ImGuiDrawTest : public WindowFixture {};

TEST_F(ImGuiDrawTest, APlacedBoxIsDrawnWhereTheGuiPutItAndNowhereElse) {
  gui::AddDrawer([] { gui::Current().Box({100, 200, 200, 100}, "Workspace"); });
  const Texture frame = Frame();
  // Rows of the frame count from the bottom.
  const auto at = [&](int x, int y) { return frame.GetPixel32(x, frame.Height() - 1 - y); };
  const Color32 inside = at(150, 290);
  const Color32 outside = at(400, 600);
  EXPECT_GT(inside.r + inside.g + inside.b, 0) << "the box's background";
  EXPECT_EQ(outside.r + outside.g + outside.b, 0) << "the black sky around it";
}

}  // namespace
}  // namespace engine::testing
