#pragma once
// Runs an action once from inside a frame (in its update step), for tests of what a call
// does before and after the frame it is made in.

#include <functional>

#include "platform/core/Component.h"

namespace engine::testing {

class InFrame : public Component {
 public:
  std::function<void()> action;

 protected:
  void Update() override {
    if (action) {
      auto once = std::move(action);
      action = nullptr;
      once();
    }
  }
};

}  // namespace engine::testing
