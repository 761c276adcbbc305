// Where an editor window opens: its own place when that covers nothing, else the nearest
// free place, off the fixed panels while there is room and never over the question the
// designer is asked.
#include <gtest/gtest.h>

#include <vector>

#include "editor/windows/WindowPlacement.h"

namespace {

using DazIvoz::Overlap;
using DazIvoz::PlaceWindow;
using DazIvoz::WindowPlacementArea;
using engine::gui::Rect;

WindowPlacementArea Screen() {
  WindowPlacementArea area;
  area.screenWidth = 1280;
  area.screenHeight = 800;
  area.left = 96;
  area.right = 1000;
  area.panels = {{104, 8, 300, 100}};
  return area;
}

bool CoversAny(const Rect& place, const std::vector<Rect>& others) {
  for (const Rect& other : others)
    if (Overlap(place, other))
      return true;
  return false;
}

TEST(WindowPlacementTest, AFreePlaceIsKeptATakenOneGivesWayToTheNearestFreeOne) {
  const Rect explorer{96, 400, 270, 400};
  const Rect kept = PlaceWindow(explorer, {}, Screen());
  EXPECT_EQ(kept.x, 96);
  EXPECT_EQ(kept.y, 400);

  const Rect second = PlaceWindow(explorer, {explorer}, Screen());
  EXPECT_FALSE(Overlap(second, explorer));
  EXPECT_EQ(second.y, 400) << "beside the first, at the bottom as it wanted";
  EXPECT_GE(second.x, explorer.x + explorer.width);
  EXPECT_FALSE(Overlap({0, 0, 1, 1}, {1, 0, 1, 1})) << "touching is not covering";
}

TEST(WindowPlacementTest, PanelsAreAvoidedWhileThereIsRoomAQuestionAlways) {
  WindowPlacementArea area = Screen();
  const Rect log{96, 0, 400, 400};
  EXPECT_FALSE(CoversAny(PlaceWindow(log, {}, area), area.panels));

  // No room between the columns off the panels: anywhere on screen that covers no window
  // and not the question.
  area.panels.push_back({96, 100, 904, 700});
  area.blocked = {{430, 300, 420, 200}};
  const std::vector<Rect> open{{96, 400, 270, 400}};
  const Rect placed = PlaceWindow(log, open, area);
  EXPECT_FALSE(CoversAny(placed, open));
  EXPECT_FALSE(CoversAny(placed, area.blocked));
  EXPECT_GE(placed.x, 0);
  EXPECT_LE(placed.x + placed.width, area.screenWidth);

  // A screen full of windows: it stays where it wanted to be.
  const Rect full{0, 0, 1280, 800};
  const Rect stays = PlaceWindow(log, {full}, area);
  EXPECT_EQ(stays.x, log.x);
  EXPECT_EQ(stays.y, log.y);
}

}  // namespace
