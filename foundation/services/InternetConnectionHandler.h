#pragma once
// Whether the device can reach a network, and an event when that changes. The two
// queries ask the device directly; the listener operations create the watcher,
// which polls every 4 seconds of game time (no poll while the time scale is 0, as
// when the game is paused) and reports each change it sees once.

#include <functional>

#include "foundation/services/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/device/Device.h"

using Reachability = engine::NetworkReachability;

class InternetConnectionHandler : public Singleton<InternetConnectionHandler> {
 public:
  using InternetReachabilityEvent = engine::Event<Reachability>;
  static constexpr float kPollSeconds = 4.0f;

  // The device's reachability now; creates no watcher.
  static Reachability internetStatus() { return engine::Device::Reachability(); }
  static bool HasInternet() { return internetStatus() != Reachability::NotReachable; }

  // Subscribe through the watcher, creating it on first use. While the application
  // quits they do nothing (AddListener answers the null token 0).
  static engine::EventToken AddListener(std::function<void(Reachability)> listener);
  static void RemoveListener(engine::EventToken token);
  static void RemoveAllListeners();

  Reachability lastInternetStatus = Reachability::NotReachable;
  InternetReachabilityEvent OnInternetChange;

 protected:
  void Constructor() override;

 private:
  static engine::Routine Poll(engine::Handle<InternetConnectionHandler> self);
};
