#pragma once
// The analytics facade, a service of its own (kept across scene loads). The
// analytics service needs an asynchronous readiness check before it takes
// events, and the game starts logging before that check is over: events logged
// early wait in a queue and go out, in order, as soon as the service is ready.
//
//   FireBaseController::Instance()->LogEvent("Game", "Started", "Opened Game");
//
// The readiness answer arrives on a worker thread. It reaches the queue through
// a shared part that outlives the service's object, so an answer that comes
// after the object has gone finds nothing to touch.

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "foundation/services/Singleton.h"

class FireBaseController : public Singleton<FireBaseController> {
 public:
  struct FireBaseEvent {
    std::string name;
    std::string paramName;
    std::string paramValue;
  };

  void LogEvent(const std::string& name, const std::string& paramName,
                const std::string& paramValue);
  void LogEvent(const FireBaseEvent& event);
  void LogPageView(const std::string& screenName);

  // After a failed readiness check nothing will ever send the held events, so no more
  // than this many are kept (the oldest go first).
  static constexpr std::size_t kMaxHeldAfterFailure = 256;

  bool SetUp() const;
  void SetSetUp(bool value);

  // Held-back events, for tests and diagnostics.
  std::size_t QueuedCount() const;

 protected:
  // Keeps the object across scene loads and, unless already set up, starts the
  // analytics service's readiness check.
  void Constructor() override;

 private:
  // Guards the flag and the queue: the readiness answer arrives on a worker
  // thread while the game logs on the main thread.
  struct Backlog {
    mutable std::mutex lock;
    bool setUp = false;
    bool failed = false;
    bool droppedLogged = false;
    std::string appName;
    std::deque<FireBaseEvent> loggedEvents;
    std::string backLoggedScene;
  };

  void SetUpFireBase();
  static void OnReadiness(const std::weak_ptr<Backlog>& backlog, int status);
  static void SendBacklog(Backlog& backlog);
  // With the lock held: trims the queue to the cap once the check has failed.
  static void CapAfterFailure(Backlog& backlog);

  std::shared_ptr<Backlog> m_Backlog = std::make_shared<Backlog>();
};
