#include "services/analytics/FireBaseController.h"

#include <memory>

#include "foundation/logging/EditorDebug.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/StaticState.h"

namespace {
std::unique_ptr<FireBaseController>& Slot() {
  static std::unique_ptr<FireBaseController> instance;
  return instance;
}
const bool kRegistered = engine::StaticState::Register(&FireBaseController::Reset);
}  // namespace

FireBaseController& FireBaseController::Instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<FireBaseController>();
  }
  return *slot;
}

void FireBaseController::Reset() {
  Slot().reset();
}

void FireBaseController::Create() {
  {
    std::lock_guard lock(m_Lock);
    if (m_Created) {
      return;
    }
    m_Created = true;
  }
  if (!SetUp()) {
    SetUpFireBase();
  }
}

void FireBaseController::SetUpFireBase() {
  if (SetUp()) {
    return;
  }
  engine::AnalyticsService::CheckReadinessAsync(
      [this](engine::AnalyticsStatus status) { OnReadiness(static_cast<int>(status)); });
}

void FireBaseController::OnReadiness(int status) {
  const auto value = static_cast<engine::AnalyticsStatus>(status);
  if (value != engine::AnalyticsStatus::Available) {
    TWUtils::EditorDebug::LogError("FireBase:/ Could not resolve all dependencies: " +
                                   engine::ToString(value));
    return;
  }
  SendBacklog();
}

void FireBaseController::SendBacklog() {
  // Flag and drain happen under one lock, so an event logged meanwhile waits for the
  // drain and goes out after it: nothing lost, nothing sent twice, order kept.
  std::lock_guard lock(m_Lock);
  m_AppName = engine::AnalyticsService::DefaultAppName();
  m_SetUp = true;
  while (!loggedEvents.empty()) {
    const FireBaseEvent event = std::move(loggedEvents.front());
    loggedEvents.pop_front();
    engine::AnalyticsService::LogEvent(event.name, event.paramName, event.paramValue);
  }
  if (!backLoggedScene.empty()) {
    engine::AnalyticsService::SetCurrentScreen(backLoggedScene, backLoggedScene);
  }
}

void FireBaseController::LogEvent(const std::string& name, const std::string& paramName,
                                  const std::string& paramValue) {
  std::lock_guard lock(m_Lock);
  if (m_SetUp) {
    engine::AnalyticsService::LogEvent(name, paramName, paramValue);
  } else {
    loggedEvents.push_back({name, paramName, paramValue});
  }
}

void FireBaseController::LogEvent(const FireBaseEvent& event) {
  LogEvent(event.name, event.paramName, event.paramValue);
}

void FireBaseController::LogPageView(const std::string& screenName) {
  std::lock_guard lock(m_Lock);
  if (m_SetUp) {
    engine::AnalyticsService::SetCurrentScreen(screenName, screenName);
  } else {
    backLoggedScene = screenName;
  }
}

bool FireBaseController::SetUp() const {
  std::lock_guard lock(m_Lock);
  return m_SetUp;
}

void FireBaseController::SetSetUp(bool value) {
  std::lock_guard lock(m_Lock);
  m_SetUp = value;
}

std::size_t FireBaseController::QueuedCount() const {
  std::lock_guard lock(m_Lock);
  return loggedEvents.size();
}
