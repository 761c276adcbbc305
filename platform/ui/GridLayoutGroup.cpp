/*
 * Places children by sibling index, so one without a RectTransform is skipped but its cell stays
 * empty. A column runs towards negative y: with cells 100 high, child 2 sits at -200.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::ApplyLayout() {
  Transform& self = gameObject().transform();
  for (int i = 0; i < self.childCount(); ++i) {
    Transform* child = self.GetChild(i);
    auto* rect = child ? child->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!rect)
      continue;
    const float at = static_cast<float>(i);
    rect->SetAnchoredPosition(vertical ? Vector2{0.0f, -at * cellSize.y}
                                       : Vector2{at * cellSize.x, 0.0f});
  }
}

}  // namespace engine
