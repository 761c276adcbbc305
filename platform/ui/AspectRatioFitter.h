#pragma once
// Keeps a rect at a width-to-height ratio (as state: the layout reads it).

#include "platform/core/Component.h"

namespace engine {

class AspectRatioFitter : public Component {
 public:
  float aspectRatio = 1.0f;
};

}  // namespace engine
