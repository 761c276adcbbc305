/*
 * Raises the retry event on a click without closing the notice; the event is read at click time,
 * so SetVideoDelegate works before or after Awake.
 */
#include "services/popups/NoVideoAdPopUp.h"

void NoVideoAdPopUp::SetVideoDelegate(std::function<void()> videoFunction) {
  AttemptToWatchVideoAgain.UnsubscribeAll();
  AttemptToWatchVideoAgain += std::move(videoFunction);
}

void NoVideoAdPopUp::Awake() {
  PopUp::Awake();
  if (engine::ui::ButtonEventHandler* button = rewatchVideoButton.Get()) {
    engine::Handle<NoVideoAdPopUp> self(this);
    button->onTouchUpInside += [self](auto*, const auto&) {
      if (NoVideoAdPopUp* p = self.Get())
        p->AttemptToWatchVideoAgain.Raise();
    };
  }
}
