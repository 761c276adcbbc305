#pragma once
// The analytics facade. The service needs an asynchronous readiness check before it
// takes events, and the game starts logging before that check is over: events logged
// early wait in a queue and go out, in order, as soon as the service is ready.
//
// One instance per process, reached through Instance() and set up once by Create();
// it becomes a scene service on the shared singleton base when the kernel offers one.

#include <deque>
#include <mutex>
#include <string>

class FireBaseController {
 public:
  struct FireBaseEvent {
    std::string name;
    std::string paramName;
    std::string paramValue;
  };

  static FireBaseController& Instance();
  // The one-time set-up; later calls do nothing.
  void Create();

  void LogEvent(const std::string& name, const std::string& paramName,
                const std::string& paramValue);
  void LogEvent(const FireBaseEvent& event);
  void LogPageView(const std::string& screenName);

  bool SetUp() const;
  void SetSetUp(bool value);

  // Held-back events, for tests and diagnostics.
  std::size_t QueuedCount() const;

  static void Reset();

 private:
  void SetUpFireBase();
  void OnReadiness(int status);
  void SendBacklog();

  // Guards the flag and the queue: the readiness answer arrives on a worker thread while
  // the game logs on the main thread.
  mutable std::mutex m_Lock;
  bool m_SetUp = false;
  bool m_Created = false;
  std::string m_AppName;
  std::deque<FireBaseEvent> loggedEvents;
  std::string backLoggedScene;
};
