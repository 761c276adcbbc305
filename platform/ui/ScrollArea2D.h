#pragma once
// The 2D sprite toolkit's scrollable area, as state: a value from 0 (start) to 1 (end)
// and an event raised when the player scrolls it. Code may move it with or without
// raising the event. The area scrolls its content (the object under it that holds the
// list) over a content length; MeasureContentLength tells how tall the content's
// sprites stand, in the toolkit's units of kPixelsPerUnit design pixels.

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace engine {

class ScrollArea2D : public Component {
 public:
  static constexpr float kPixelsPerUnit = 100.0f;

  Handle<GameObject> contentContainer;
  float ContentLength = 0.0f;

  float Value() const { return value_; }
  // Held to 0..1. With notify the scroll event is raised, as a player's scroll does.
  void SetValue(float value, bool notify = true) {
    value_ = std::clamp(value, 0.0f, 1.0f);
    if (notify)
      OnScroll.Raise(this);
  }

  // From the lowest to the highest edge of the content's active sprites, each its
  // object's world size (the toolkit's sprites are a unit square scaled); 0 without
  // content or sprites.
  float MeasureContentLength() const;

  Event<ScrollArea2D*> OnScroll;

 private:
  float value_ = 0.0f;
};

}  // namespace engine
