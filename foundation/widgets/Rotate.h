#pragma once
// Spins its object at a constant rate (degrees per second about x, y and z),
// applied to its world-space Euler angles each frame.

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

class Rotate : public engine::Component {
 public:
  engine::Vector3 velocity;

 protected:
  void Update() override;
};
