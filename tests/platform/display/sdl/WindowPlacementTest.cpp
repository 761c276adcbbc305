#include "platform/display/sdl/WindowPlacement.h"

#include <gtest/gtest.h>

namespace engine::display {
namespace {

struct PlacementCase {
  const char* name;
  WindowRect usable;
  int width, height;
  WindowFrame frame;
  bool keepShape;
  WindowRect expected;
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, TheWindowLiesOnTheDesktop) {
  const PlacementCase& c = GetParam();
  const WindowRect r = FitDesktop(c.usable, c.width, c.height, c.frame, c.keepShape);
  EXPECT_EQ(r.x, c.expected.x);
  EXPECT_EQ(r.y, c.expected.y);
  EXPECT_EQ(r.w, c.expected.w);
  EXPECT_EQ(r.h, c.expected.h);
  // Whatever the case, the framed window stays inside the usable area.
  EXPECT_GE(r.x - c.frame.left, c.usable.x);
  EXPECT_GE(r.y - c.frame.top, c.usable.y);
  EXPECT_LE(r.x + r.w + c.frame.right, c.usable.x + c.usable.w);
  EXPECT_LE(r.y + r.h + c.frame.bottom, c.usable.y + c.usable.h);
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowPlacementTest,
    ::testing::Values(
        // The game's portrait window on a tall enough screen keeps its size, centred.
        PlacementCase{"GameFits", {0, 0, 1920, 1080}, 640, 960, {}, true, {640, 60, 640, 960}},
        // On a laptop's 800 rows it shrinks whole, staying 2:3.
        PlacementCase{"GameOnALaptop", {0, 0, 1280, 800}, 640, 960, {}, true, {373, 0, 533, 800}},
        // A panel at the top and a window frame take their share first.
        PlacementCase{"GameBesidePanelAndFrame",
                      {0, 40, 1280, 760},
                      640,
                      960,
                      {30, 2, 2, 2},
                      true,
                      {397, 70, 485, 728}},
        // The editor's wide window is cut side by side: its panels fill what it gets.
        PlacementCase{
            "EditorOnASmallScreen", {0, 0, 800, 600}, 1280, 800, {}, false, {0, 0, 800, 600}},
        PlacementCase{
            "EditorFits", {0, 0, 1920, 1080}, 1280, 800, {}, false, {320, 140, 1280, 800}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace engine::display
