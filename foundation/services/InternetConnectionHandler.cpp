#include "foundation/services/InternetConnectionHandler.h"

#include "foundation/logging/FileLogger.h"

engine::EventToken InternetConnectionHandler::AddListener(
    std::function<void(Reachability)> listener) {
  if (Quitting())
    return 0;
  InternetConnectionHandler* watcher = Instance();
  return watcher ? watcher->OnInternetChange.Subscribe(std::move(listener)) : 0;
}

void InternetConnectionHandler::RemoveListener(engine::EventToken token) {
  if (Quitting())
    return;
  if (InternetConnectionHandler* watcher = Instance())
    watcher->OnInternetChange.Unsubscribe(token);
}

void InternetConnectionHandler::RemoveAllListeners() {
  if (Quitting())
    return;
  if (InternetConnectionHandler* watcher = Instance())
    watcher->OnInternetChange.UnsubscribeAll();
}

void InternetConnectionHandler::Constructor() {
  gameObject().SetName("InternetConnectionHandler");
  engine::Object::DontDestroyOnLoad(this);
  // The starting value counts as known: no event at set-up.
  lastInternetStatus = internetStatus();
  StopAllCoroutines();
  StartCoroutine(Poll(this));
}

engine::Routine InternetConnectionHandler::Poll(engine::Handle<InternetConnectionHandler> self) {
  for (;;) {
    InternetConnectionHandler* watcher = self.Get();
    if (!watcher)
      co_return;
    const Reachability now = internetStatus();
    if (now != watcher->lastInternetStatus) {
      // Log, tell the listeners, then take the new value as known: a listener
      // still reads the value it is being told about a change from.
      TWUtils::FileLogger::LogToFile("Internet changed to: " + engine::ToString(now));
      watcher->OnInternetChange.Raise(now);
      watcher->lastInternetStatus = now;
    }
    co_await engine::WaitForSeconds{kPollSeconds};
  }
}
