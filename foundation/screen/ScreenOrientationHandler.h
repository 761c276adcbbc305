#pragma once
// Watches the screen orientation and raises an event when it changes. It only
// watches when automatic rotation may turn the screen between a portrait and a
// landscape orientation; otherwise the orientation can never change.

#include <functional>

#include "foundation/services/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/device/Device.h"

class ScreenOrientationHandler : public Singleton<ScreenOrientationHandler> {
 public:
  using ScreenOrientationEvent = engine::Event<engine::ScreenOrientation>;
  static constexpr float kPollSeconds = 0.2f;

  static engine::ScreenOrientation screenOrientation() { return engine::Device::Orientation(); }
  // Through the service, created on first use; nothing while quitting (token 0).
  static engine::EventToken AddListener(std::function<void(engine::ScreenOrientation)> listener);
  static void RemoveListener(engine::EventToken token);
  static void RemoveAllListeners();

  static engine::ScreenOrientation lastScreenOrientation() { return s_Last; }
  ScreenOrientationEvent OnScreenOrientationChange;
  bool IsWatching() const { return watching_; }
  // A fresh process: nothing recorded yet.
  static void Reset() { s_Last = engine::ScreenOrientation::Portrait; }

 protected:
  void Constructor() override;

 private:
  static engine::Routine Poll(engine::Handle<ScreenOrientationHandler> self);
  static inline engine::ScreenOrientation s_Last = engine::ScreenOrientation::Portrait;
  bool watching_ = false;
};
