#pragma once
// The canvas toolkit's group control: one alpha for an object and everything under
// it, whether its widgets take input, and whether it stops touches reaching what
// lies behind it. State only; drawing and hit tests read it.

#include "platform/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
