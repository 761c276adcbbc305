/*
 * Checks how a window's size is mapped to the game's 2:3 screen. A table of window sizes goes
 * through the constructor and the resulting viewports are compared. The other tests turn window
 * points, whose y grows downwards, into screen points, whose y grows upwards, with and without
 * bars at the sides.
 */
#include "platform/display/ScreenLayout.h"

#include <gtest/gtest.h>

namespace engine::display {
namespace {

struct FitCase {
  const char* name;
  int windowWidth, windowHeight;
  ScreenViewport expected;
};

// googletest finds this by the argument's type; without it a failing case is printed as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class ScreenLayoutFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenLayoutFit, KeepsTheDesignAspectCentred) {
  const FitCase& c = GetParam();
  ScreenLayout layout(c.windowWidth, c.windowHeight);
  EXPECT_EQ(layout.viewport(), c.expected);
}

// The largest 2:3 rectangle is centred: 1080 high gives 1080 * 2 / 3 = 720 wide, with (1920 - 720)
// / 2 = 600 to its left. One spare pixel halves to an offset of 0, and an empty window still
// yields a 1 by 1 viewport.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenLayoutFit,
                         ::testing::Values(FitCase{"design", 640, 960, {0, 0, 640, 960}},
                                           FitCase{"half", 320, 480, {0, 0, 320, 480}},
                                           FitCase{"tooWide", 1000, 960, {180, 0, 640, 960}},
                                           FitCase{"tooTall", 640, 1200, {0, 120, 640, 960}},
                                           FitCase{"landscape", 1920, 1080, {600, 0, 720, 1080}},
                                           FitCase{"oddPixel", 641, 960, {0, 0, 640, 960}},
                                           FitCase{"zero", 0, 0, {0, 0, 1, 1}}),
                         [](const ::testing::TestParamInfo<FitCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(ScreenLayout, AFilledWindowIsAllScreenWithItsPointsStillYUp) {
  ScreenLayout layout;
  layout.SetFillsWindow(true);
  layout.Resize(1280, 800);
  EXPECT_EQ(layout.viewport(), (ScreenViewport{0, 0, 1280, 800}));
  EXPECT_EQ(layout.WindowToScreen({0, 0}), Vector2(0, 800));
  EXPECT_TRUE(layout.OnScreen(layout.WindowToScreen({1279, 10})));
  layout.SetFillsWindow(false);
  layout.Resize(1280, 800);
  // 800 * 2 / 3 = 533.3, kept as whole pixels.
  EXPECT_EQ(layout.viewport().width, 533) << "back to the design aspect";
}

TEST(ScreenLayout, WindowPointsBecomeScreenPointsWithYUp) {
  ScreenLayout layout(1000, 960);  // bars of 180 on either side
  EXPECT_EQ(layout.WindowToScreen({180, 0}), Vector2(0, 960));
  EXPECT_EQ(layout.WindowToScreen({180, 960}), Vector2(0, 0));
  EXPECT_EQ(layout.WindowToScreen({500, 240}), Vector2(320, 720));
  EXPECT_FALSE(layout.OnScreen(layout.WindowToScreen({100, 480})));
  EXPECT_TRUE(layout.OnScreen(layout.WindowToScreen({500, 480})));
  // The far edge is a permitted result: y 1000 becomes 960, the full height.
  EXPECT_EQ(layout.ClampToScreen({-20, 1000}), Vector2(0, 960));
}

}  // namespace
}  // namespace engine::display
