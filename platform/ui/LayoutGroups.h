#pragma once
// The canvas toolkit's layout components, as state: a grid that lays its children out
// in cells, a fitter that sizes its rectangle to its content, a layout element's
// preferred size, and the older toolkit's root with its virtual screen height. No
// layout pass runs here; the widgets that size cells write these and the window reads
// them.

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

namespace engine::ui {

class GridLayoutGroup : public Component {
 public:
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

class LayoutElement : public Component {
 public:
  // Negative: not set.
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
};

// The older toolkit's root: its menus are laid out for a fixed virtual height.
class UIRoot : public Component {
 public:
  enum class Scaling { PixelPerfect = 0, FixedSize = 1 };
  Scaling scalingStyle = Scaling::PixelPerfect;
  int manualHeight = 720;
};

}  // namespace engine::ui
