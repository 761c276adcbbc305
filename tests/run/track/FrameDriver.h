#pragma once
// Stands in for the run controller's per-frame call: runs `each` every frame.

#include <functional>

#include "platform/core/Component.h"

namespace track_test {

class FrameDriver : public engine::Component {
 public:
  std::function<void()> each;

 protected:
  void Update() override {
    if (each)
      each();
  }
};

}  // namespace track_test
