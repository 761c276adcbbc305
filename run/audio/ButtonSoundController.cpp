/*
 * Ties a button's click event to one of two interface sounds, subscribing when enabled and
 * unsubscribing when disabled. The sound is chosen at the moment of the click.
 */
#include "run/audio/ButtonSoundController.h"

#include "platform/ui/ButtonEventHandler.h"
#include "run/audio/GameAudioController.h"

void ButtonSoundController::PlayClickSound() {
  switch (ButtonType) {
    case BUTTON_TYPE::BACK_BUTTON:
      GameAudioController::PlayBackUIClick();
      break;
    case BUTTON_TYPE::STANDARD_BUTTON:
      GameAudioController::PlayStandardUIClick();
      break;
    case BUTTON_TYPE::NONE:
      break;
  }
}

void ButtonSoundController::OnEnable() {
  engine::ui::ButtonEventHandler* button = uiItem.Get();
  if (button == nullptr || ButtonType == BUTTON_TYPE::NONE)
    return;
  // The callback holds a handle instead of this, so a click arriving after the component is gone
  // finds nothing and does nothing.
  engine::Handle<ButtonSoundController> self(this);
  token_ = button->onTouchUpInside.Subscribe(
      [self](engine::ui::ButtonEventHandler*, const engine::ui::ButtonEventArgs&) {
        if (ButtonSoundController* me = self.Get())
          me->PlayClickSound();
      });
}

void ButtonSoundController::OnDisable() {
  engine::ui::ButtonEventHandler* button = uiItem.Get();
  if (button == nullptr || ButtonType == BUTTON_TYPE::NONE || token_ == 0)
    return;
  button->onTouchUpInside.Unsubscribe(token_);
  // Zero stands for not subscribed; the check above then keeps a second disable from unsubscribing
  // again.
  token_ = 0;
}
