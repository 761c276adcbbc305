#pragma once
// The 2D sprite toolkit's scrollable area, as state: a value from 0 (start) to 1 (end)
// and an event raised when the player scrolls it. Code may move it with or without
// raising the event.

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine {

class ScrollArea2D : public Component {
 public:
  float Value() const { return value_; }
  // Held to 0..1. With notify the scroll event is raised, as a player's scroll does.
  void SetValue(float value, bool notify = true) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (notify)
      OnScroll.Raise(this);
  }

  Event<ScrollArea2D*> OnScroll;

 private:
  float value_ = 0.0f;
};

}  // namespace engine
