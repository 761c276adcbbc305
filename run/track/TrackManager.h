#pragma once
// Placeholder on the track scene's root; it does nothing at start or per frame.

#include "platform/core/Component.h"

class TrackManager : public engine::Component {
 protected:
  void Start() override {}
  void Update() override {}
};
