/*
 * Polls the device orientation from a coroutine and tells listeners when it differs from the last
 * one recorded. Constructor records the starting orientation and starts the polling, and the
 * static listener functions reach the event through the singleton.
 */
#include "foundation/screen/ScreenOrientationHandler.h"

#include "foundation/logging/FileLogger.h"
#include "platform/core/StaticState.h"

namespace {
const bool kRegistered = engine::StaticState::Register(&ScreenOrientationHandler::Reset);
}  // namespace

engine::EventToken ScreenOrientationHandler::AddListener(
    std::function<void(engine::ScreenOrientation)> listener) {
  if (Quitting())
    return 0;
  ScreenOrientationHandler* handler = Instance();
  return handler ? handler->OnScreenOrientationChange.Subscribe(std::move(listener)) : 0;
}

void ScreenOrientationHandler::RemoveListener(engine::EventToken token) {
  if (Quitting())
    return;
  if (ScreenOrientationHandler* handler = Instance())
    handler->OnScreenOrientationChange.Unsubscribe(token);
}

void ScreenOrientationHandler::RemoveAllListeners() {
  // Checking for an instance first avoids creating the service just to clear an empty event.
  if (Quitting() || !InstanceExists())
    return;
  Instance()->OnScreenOrientationChange.UnsubscribeAll();
}

void ScreenOrientationHandler::Constructor() {
  engine::Object::DontDestroyOnLoad(this);
  // Recorded before polling starts, so the first pass doesn't report the starting orientation as a
  // change.
  s_Last = screenOrientation();
  const engine::AllowedRotations r = engine::Device::Rotations();
  const bool portrait = r.portrait || r.portraitUpsideDown;
  const bool landscape = r.landscapeLeft || r.landscapeRight;
  watching_ = portrait && landscape;
  if (watching_)
    StartCoroutine(Poll(this));
}

engine::Routine ScreenOrientationHandler::Poll(engine::Handle<ScreenOrientationHandler> self) {
  for (;;) {
    // The handler may be destroyed during the wait, so the handle is resolved again on each pass.
    ScreenOrientationHandler* handler = self.Get();
    if (!handler)
      co_return;
    const engine::ScreenOrientation now = screenOrientation();
    if (now != s_Last) {
      TWUtils::FileLogger::LogToFile("Screen Orientation changed to: " + engine::ToString(now));
      // Updated before raising, so a listener that asks for lastScreenOrientation gets the new
      // value.
      s_Last = now;
      handler->OnScreenOrientationChange.Raise(now);
    }
    co_await engine::WaitForSeconds{kPollSeconds};
  }
}
