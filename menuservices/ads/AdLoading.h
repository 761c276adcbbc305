#pragma once
// The loading pattern every advert format follows: load only while the device can
// reach a network (otherwise listen, once, for reachability to return), retry a
// failed load after a fixed wait of real time (not slowed or stopped by the game's
// time scale), at most one wait per format.

#include <functional>
#include <string>

#include "foundation/services/InternetConnectionHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace TWPlugins {

struct AdLoading {
  static constexpr float WAIT_IN_MINUTES = 0.5f;

  bool loading = false;
  bool hasInternetListener = false;
  engine::EventToken internetListener = 0;
  engine::RoutineHandle AdWaiter{};
  engine::Handle<engine::Component> waitHost;

  // Not reachable: registers `listener` for the next change unless one is already
  // registered, and answers true (nothing may be loaded now).
  bool WaitForInternet(Reachability reachability, std::function<void(Reachability)> listener);
  void RemoveInternetListener();

  // Stops a running wait, then waits `minutes` of real time on `host`, logs
  // "<prefix> Finished Wait Before Load after 00h00m30s" and runs `load`.
  void StartWait(engine::Component& host, const std::string& prefix, std::function<void()> load,
                 float minutes = WAIT_IN_MINUTES);
  void StopWait();
  bool Waiting() const;
};

// Waits `seconds` of real time, logs "<prefix> Finished Wait Before <what> after 00h00m30s"
// and runs `then`; with no time left to wait it runs `then` at once and logs nothing.
engine::Routine WaitRealtimeThen(double seconds, std::string prefix, std::string what,
                                 std::function<void()> then);

}  // namespace TWPlugins
