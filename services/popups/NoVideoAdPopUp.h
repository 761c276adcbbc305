#pragma once
// The notice that no rewarded video is ready, with a button to try again.

#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "services/popups/PopUp.h"

class NoVideoAdPopUp : public PopUps::PopUp {
 public:
  engine::Event<> AttemptToWatchVideoAgain;
  engine::Handle<engine::ui::ButtonEventHandler> rewatchVideoButton;

  // The one listener of the retry.
  void SetVideoDelegate(std::function<void()> videoFunction);

 protected:
  void Awake() override;
};
