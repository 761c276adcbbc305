#pragma once
// Sorts its camera's transparent objects along the view direction, as the flat
// 2D menus need.

#include "platform/core/Component.h"

class CameraOrthoTransparencySort : public engine::Component {
 protected:
  void Start() override;
};
