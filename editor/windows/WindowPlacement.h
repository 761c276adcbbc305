#pragma once
// Where a window opens: at its own place when that covers no open window, else at the
// nearest place that covers none, first among the free part of the view (between the
// toolbox and the hierarchy, off the fixed panels), then anywhere on the screen. Only
// when the screen has no such place does it stay where it wanted to be.

#include <vector>

#include "platform/gui/Gui.h"

namespace DazIvoz {

struct WindowPlacementArea {
  float screenWidth = 0.0f;
  float screenHeight = 0.0f;
  // The view's free columns, left to right.
  float left = 0.0f;
  float right = 0.0f;
  // Fixed panels inside those columns that a window keeps off while it can.
  std::vector<engine::gui::Rect> panels;
  // What a window never covers when it opens, as it covers no open window: a question
  // the designer is to answer.
  std::vector<engine::gui::Rect> blocked;
};

bool Overlap(const engine::gui::Rect& a, const engine::gui::Rect& b);

engine::gui::Rect PlaceWindow(const engine::gui::Rect& wanted,
                              const std::vector<engine::gui::Rect>& openWindows,
                              const WindowPlacementArea& area);

}  // namespace DazIvoz
