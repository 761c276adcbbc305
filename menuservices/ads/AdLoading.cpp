/*
 * AdLoading keeps the two things an advert format may be waiting on, a network listener and a
 * timed retry, each with its own start and stop. The retry is a WaitRealtimeThen coroutine run by
 * a host component, so a handle to the host is kept with it to stop it later.
 */
#include "menuservices/ads/AdLoading.h"

#include "foundation/logging/EditorDebug.h"
#include "foundation/utility/Generic.h"

namespace TWPlugins {

// The arguments are taken by value because they must outlive the caller while the coroutine is
// suspended.
engine::Routine WaitRealtimeThen(double seconds, std::string prefix, std::string what,
                                 std::function<void()> then) {
  if (seconds > 0.0) {
    co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    TWUtils::EditorDebug::Log(prefix + " Finished Wait Before " + what + " after " +
                              TWUtils::Generic::SecondsToTimeFormat(seconds));
  }
  then();
}

bool AdLoading::WaitForInternet(Reachability reachability,
                                std::function<void(Reachability)> listener) {
  if (reachability != Reachability::NotReachable)
    return false;
  // While one listener is registered, a further call drops its own and keeps the first.
  if (!hasInternetListener) {
    internetListener = InternetConnectionHandler::AddListener(std::move(listener));
    hasInternetListener = true;
  }
  return true;
}

void AdLoading::RemoveInternetListener() {
  if (!hasInternetListener)
    return;
  InternetConnectionHandler::RemoveListener(internetListener);
  internetListener = 0;
  hasInternetListener = false;
}

void AdLoading::StartWait(engine::Component& host, const std::string& prefix,
                          std::function<void()> load, float minutes) {
  StopWait();
  waitHost = &host;
  AdWaiter =
      host.StartCoroutine(WaitRealtimeThen(minutes * 60.0f, prefix, "Load", std::move(load)));
}

void AdLoading::StopWait() {
  // A host that is gone leaves nothing to stop, but the fields are still cleared.
  if (engine::Component* host = waitHost.Get())
    host->StopCoroutine(AdWaiter);
  AdWaiter = {};
  waitHost = nullptr;
}

bool AdLoading::Waiting() const {
  return waitHost.Get() != nullptr && AdWaiter.IsRunning();
}

}  // namespace TWPlugins
