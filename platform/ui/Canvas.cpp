/*
 * Climbs the whole parent chain, each canvas found replacing the last, so the outermost one wins.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"

namespace engine {

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const GameObject* g = gameObject().parent(); g != nullptr; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>())
      root = c;
  return root;
}

}  // namespace engine
