#pragma once
// Full-screen adverts hold a game pause from their opening event to their closing
// one. The service is meant always to report the close; when it does not (the app
// comes back to the foreground and no close follows, or nothing at all is heard for
// a long time) the guard ends the advert as if closed, so no pause and no "showing"
// flag sticks for good.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace TWPlugins {

class FullScreenGuard {
 public:
  // After the app regains focus, how long a close may still take.
  static constexpr float kGraceAfterFocusSeconds = 2.0f;
  // How long any full-screen advert may stay up without a close.
  static constexpr float kWatchdogSeconds = 180.0f;

  // Starts guarding one showing on `host`; `lost` runs once if the close never comes.
  void Begin(engine::Component& host, std::function<void()> lost);
  // The close arrived (or the showing ended another way).
  void End();
  // The app's focus hook: a regained focus starts the grace period.
  void OnFocus(bool focused);
  bool Active() const { return active_; }

 private:
  void Arm(float seconds);

  engine::Handle<engine::Component> host_;
  std::function<void()> lost_;
  engine::RoutineHandle watchdog_{};
  engine::RoutineHandle grace_{};
  bool active_ = false;
  int showing_ = 0;
};

}  // namespace TWPlugins
