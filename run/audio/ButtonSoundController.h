#pragma once
// Gives a button its click sound: while enabled it listens to the button's click.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class ButtonEventHandler;
}

class ButtonSoundController : public engine::Component {
 public:
  enum class BUTTON_TYPE { STANDARD_BUTTON = 0, BACK_BUTTON = 1, NONE = 2 };

  engine::Handle<engine::ui::ButtonEventHandler> uiItem;
  BUTTON_TYPE ButtonType = BUTTON_TYPE::STANDARD_BUTTON;

  void PlayClickSound();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken token_ = 0;
};
