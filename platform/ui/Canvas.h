#pragma once
// Marks the root of a canvas: the canvas toolkit draws the rect transforms below
// it. Canvases may nest; the outermost active one is the root the layout helpers
// look for.

#include "platform/core/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  // Higher orders draw above lower ones.
  int sortingOrder = 0;

  // The outermost canvas among this one's object and its ancestors (itself when
  // there is none above it).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
};

}  // namespace engine
