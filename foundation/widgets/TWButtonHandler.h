#pragma once
// Receiver of the 2D toolkit's button presses by name; presses change nothing.

#include <string_view>

#include "platform/core/Component.h"

class TWButtonHandler : public engine::Component {
 public:
  void MouseDown(std::string_view /*buttonName*/) {}
};
