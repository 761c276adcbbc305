/*
 * Runs two real-time timers against one full-screen showing: a 180 s watchdog from Begin and a 2 s
 * grace period from a regained focus. Whichever expires first ends the guard and calls the lost
 * callback, unless End has stopped both. An advert opened at 0 s with focus back at 30 s is ended
 * at about 32 s.
 */
#include "menuservices/ads/FullScreenGuard.h"

#include "platform/core/Console.h"

namespace TWPlugins {

namespace {

engine::Routine After(float seconds, std::function<void()> work) {
  co_await engine::WaitForSecondsRealtime{seconds};
  work();
}

}  // namespace

void FullScreenGuard::Begin(engine::Component& host, std::function<void()> lost) {
  End();
  host_ = &host;
  lost_ = std::move(lost);
  active_ = true;
  ++showing_;
  // The routine keeps the number of its own showing, so a leftover timer cannot end a later
  // advert.
  const int showing = showing_;
  watchdog_ = host.StartCoroutine(After(kWatchdogSeconds, [this, showing] {
    if (active_ && showing_ == showing) {
      engine::Console::Warning("Ads:/ a full-screen advert never reported its close; ending it");
      // Taken out before the call, because the callback may begin a new showing and so replace
      // lost_.
      auto onLost = std::move(lost_);
      End();
      if (onLost)
        onLost();
    }
  }));
}

void FullScreenGuard::OnFocus(bool focused) {
  engine::Component* host = host_.Get();
  if (!focused || !active_ || host == nullptr || grace_.IsRunning())
    return;
  const int showing = showing_;
  grace_ = host->StartCoroutine(After(kGraceAfterFocusSeconds, [this, showing] {
    if (active_ && showing_ == showing) {
      engine::Console::Warning("Ads:/ the game came back without the advert's close; ending it");
      auto onLost = std::move(lost_);
      End();
      if (onLost)
        onLost();
    }
  }));
}

void FullScreenGuard::End() {
  active_ = false;
  if (engine::Component* host = host_.Get()) {
    host->StopCoroutine(watchdog_);
    host->StopCoroutine(grace_);
  }
  watchdog_ = {};
  grace_ = {};
}

}  // namespace TWPlugins
