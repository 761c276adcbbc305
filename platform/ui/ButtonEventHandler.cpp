/*
 * Turns a touch down and a touch up into one event, testing usability at both ends.
 */
#include "platform/ui/ButtonEventHandler.h"

#include "platform/core/GameObject.h"

namespace engine::ui {

bool ButtonEventHandler::Usable() const {
  return isEnabled && isActiveAndEnabled();
}

void ButtonEventHandler::TouchDown() {
  if (Usable())
    pressed_ = true;
}

void ButtonEventHandler::TouchUp(bool inside) {
  const bool wasPressed = pressed_;
  // Cleared before the event is raised, so handlers already see IsPressed() as false.
  pressed_ = false;
  if (wasPressed && inside && Usable())
    onTouchUpInside.Raise(this, ButtonEventArgs{});
}

void ButtonEventHandler::Click() {
  TouchDown();
  TouchUp(true);
}

}  // namespace engine::ui
