#pragma once
// Lays its children out in one row (or one column) of equal cells, in sibling
// order, after every frame's updates: child i's anchored position is i cells
// along the row (down the column), so moving a child in the sibling order
// moves it on screen.

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"

namespace engine {

class GridLayoutGroup : public Component {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  bool vertical = false;  // a column instead of a row

  void ApplyLayout();

 protected:
  void LateUpdate() override { ApplyLayout(); }
};

}  // namespace engine
