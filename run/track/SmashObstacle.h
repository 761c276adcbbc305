#pragma once
// On a smashable obstacle template: when the car rams it, its box colliders go
// off (all but the one at Ignore), so the later probes pass through.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/physics/BoxCollider.h"

class SmashObstacle : public engine::Component {
 public:
  bool beenHit = false;
  std::vector<engine::Handle<engine::BoxCollider>> boxColliders;
  int Ignore = -1;  // the collider that stays on; -1 keeps none

  void OnHit(bool smash);
  void OnStart(std::vector<engine::Handle<engine::BoxCollider>> colliders) {
    boxColliders = std::move(colliders);
  }
};
