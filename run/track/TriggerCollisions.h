#pragma once
// Placeholder on track triggers; entering one does nothing.

#include "platform/core/Component.h"

namespace engine {
class Collider;
}

class TriggerCollisions : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider* /*other*/) {}

 protected:
  void Start() override {}
  void Update() override {}
};
