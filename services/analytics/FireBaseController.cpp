/*
 * Holds analytics events back until the service reports itself ready, then sends them in order.
 * Constructor starts an asynchronous check whose answer goes through OnReadiness to SendBacklog.
 * LogEvent and LogPageView send directly once the setUp flag is on, and store what they are given
 * until then. Both sides meet in the shared Backlog, whose mutex guards the flag, the queue and
 * the held screen name.
 */
#include "services/analytics/FireBaseController.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/analytics/AnalyticsService.h"

void FireBaseController::Constructor() {
  engine::Object::DontDestroyOnLoad(&gameObject());
  if (!SetUp())
    SetUpFireBase();
}

void FireBaseController::SetUpFireBase() {
  if (SetUp())
    return;
  TWUtils::EditorDebug::Log("FireBase:/ Checking the analytics service's dependencies");
  // Captured weakly: a copy of the shared pointer would keep the queue alive for as long as the
  // callback exists, and a captured this could dangle.
  std::weak_ptr<Backlog> backlog = m_Backlog;
  engine::AnalyticsService::CheckReadinessAsync([backlog](engine::AnalyticsStatus status) {
    OnReadiness(backlog, static_cast<int>(status));
  });
}

void FireBaseController::OnReadiness(const std::weak_ptr<Backlog>& backlog, int status) {
  const auto value = static_cast<engine::AnalyticsStatus>(status);
  if (value != engine::AnalyticsStatus::Available) {
    TWUtils::EditorDebug::LogError("FireBase:/ Could not resolve all dependencies: " +
                                   engine::ToString(value));
    if (const auto alive = backlog.lock()) {
      std::lock_guard lock(alive->lock);
      alive->failed = true;
      // The queue may already be over the cap when the check fails: with 300 events held, the
      // oldest 44 go here.
      CapAfterFailure(*alive);
    }
    return;
  }
  if (const auto alive = backlog.lock())
    SendBacklog(*alive);
}

void FireBaseController::SendBacklog(Backlog& backlog) {
  // Flag and drain happen under one lock, so an event logged meanwhile waits for the
  // drain and goes out after it: nothing lost, nothing sent twice, order kept.
  std::lock_guard lock(backlog.lock);
  backlog.appName = engine::AnalyticsService::DefaultAppName();
  backlog.setUp = true;
  while (!backlog.loggedEvents.empty()) {
    // Moved out first, because pop_front destroys the element.
    const FireBaseEvent event = std::move(backlog.loggedEvents.front());
    backlog.loggedEvents.pop_front();
    engine::AnalyticsService::LogEvent(event.name, event.paramName, event.paramValue);
  }
  // Only the latest screen is held, so page views it replaced are not sent.
  if (!backlog.backLoggedScene.empty())
    engine::AnalyticsService::SetCurrentScreen(backlog.backLoggedScene, backlog.backLoggedScene);
}

void FireBaseController::LogEvent(const std::string& name, const std::string& paramName,
                                  const std::string& paramValue) {
  // Held during the send as well, so a direct event cannot overtake the drain in SendBacklog.
  std::lock_guard lock(m_Backlog->lock);
  if (m_Backlog->setUp)
    engine::AnalyticsService::LogEvent(name, paramName, paramValue);
  else {
    m_Backlog->loggedEvents.push_back({name, paramName, paramValue});
    CapAfterFailure(*m_Backlog);
  }
}

void FireBaseController::CapAfterFailure(Backlog& backlog) {
  // Until a failure the queue has no limit, since a success would still send all of it.
  if (!backlog.failed || backlog.loggedEvents.size() <= kMaxHeldAfterFailure)
    return;
  while (backlog.loggedEvents.size() > kMaxHeldAfterFailure)
    backlog.loggedEvents.pop_front();
  if (!backlog.droppedLogged) {
    backlog.droppedLogged = true;
    TWUtils::EditorDebug::LogWarning(
        "FireBase:/ The analytics service is unavailable; only the latest " +
        std::to_string(kMaxHeldAfterFailure) + " events are kept");
  }
}

void FireBaseController::LogEvent(const FireBaseEvent& event) {
  LogEvent(event.name, event.paramName, event.paramValue);
}

void FireBaseController::LogPageView(const std::string& screenName) {
  std::lock_guard lock(m_Backlog->lock);
  if (m_Backlog->setUp)
    engine::AnalyticsService::SetCurrentScreen(screenName, screenName);
  else
    m_Backlog->backLoggedScene = screenName;
}

// Takes the lock itself, and the mutex is not recursive: code that already holds it must read the
// field directly.
bool FireBaseController::SetUp() const {
  std::lock_guard lock(m_Backlog->lock);
  return m_Backlog->setUp;
}

void FireBaseController::SetSetUp(bool value) {
  std::lock_guard lock(m_Backlog->lock);
  m_Backlog->setUp = value;
}

std::size_t FireBaseController::QueuedCount() const {
  std::lock_guard lock(m_Backlog->lock);
  return m_Backlog->loggedEvents.size();
}
