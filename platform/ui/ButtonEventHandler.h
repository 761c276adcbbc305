#pragma once
// The older widget toolkit's button. A touch that goes down on the button and is
// released inside it raises onTouchUpInside; handlers take (sender, arguments)
// and run in the order they were added. Released outside, or while the button
// cannot be used (disabled, or its object inactive), nothing is raised.
//
// Input drives it through TouchDown / TouchUp; tests may call them directly, or
// Click for a whole tap.

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace engine::ui {

// What a button event carries beyond its sender; nothing yet.
struct ButtonEventArgs {};

class ButtonEventHandler : public Component {
 public:
  Event<ButtonEventHandler*, const ButtonEventArgs&> onTouchUpInside;

  bool isEnabled = true;

  bool IsPressed() const { return pressed_; }
  // Whether the button takes touches now.
  bool Usable() const;

  void TouchDown();
  void TouchUp(bool inside);
  // A tap released inside: TouchDown then TouchUp(true).
  void Click();

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
