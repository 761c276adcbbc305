/*
 * Records analytics events and screen names in one mutex-guarded State and holds at most one
 * readiness callback. CheckReadinessAsync stores the callback, and ResolveReadiness takes it out
 * and runs it with the given status. The getters copy their lists under the lock, so callers can
 * read them while other threads keep logging.
 */
#include "platform/analytics/AnalyticsService.h"

#include <mutex>
#include <utility>

#include "platform/core/StaticState.h"

namespace engine {

namespace {
struct State {
  std::mutex mutex;
  std::vector<AnalyticsEvent> events;
  std::vector<std::string> screens;
  AnalyticsService::ReadyCallback pending;
};

State& Shared() {
  static State state;
  return state;
}

const bool kRegistered = StaticState::Register(&AnalyticsService::Reset);
}  // namespace

std::string ToString(AnalyticsStatus status) {
  switch (status) {
    case AnalyticsStatus::Available:
      return "Available";
    case AnalyticsStatus::UnavailableMissing:
      return "UnavailableMissing";
    case AnalyticsStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case AnalyticsStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the named enumerators.
  return "Unknown";
}

void AnalyticsService::CheckReadinessAsync(ReadyCallback onDone) {
  std::lock_guard lock(Shared().mutex);
  // A second check replaces a callback still waiting, which then never runs.
  Shared().pending = std::move(onDone);
}

bool AnalyticsService::ReadinessPending() {
  std::lock_guard lock(Shared().mutex);
  return static_cast<bool>(Shared().pending);
}

void AnalyticsService::ResolveReadiness(AnalyticsStatus status) {
  ReadyCallback callback;
  {
    std::lock_guard lock(Shared().mutex);
    // Emptying the slot under the lock means that each stored callback runs at most once, even if
    // two threads resolve together.
    callback = std::exchange(Shared().pending, nullptr);
  }
  // Runs after the lock is released, so the callback may call this service again; the mutex is not
  // recursive.
  if (callback) {
    callback(status);
  }
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& paramName,
                                const std::string& paramValue) {
  std::lock_guard lock(Shared().mutex);
  Shared().events.push_back({name, paramName, paramValue});
}

void AnalyticsService::SetCurrentScreen(const std::string& screenName,
                                        const std::string& /*screenClass*/) {
  std::lock_guard lock(Shared().mutex);
  Shared().screens.push_back(screenName);
}

std::vector<AnalyticsEvent> AnalyticsService::Events() {
  std::lock_guard lock(Shared().mutex);
  return Shared().events;
}

std::vector<std::string> AnalyticsService::Screens() {
  std::lock_guard lock(Shared().mutex);
  return Shared().screens;
}

void AnalyticsService::Reset() {
  std::lock_guard lock(Shared().mutex);
  Shared().events.clear();
  Shared().screens.clear();
  // A waiting callback is dropped without being called.
  Shared().pending = nullptr;
}

}  // namespace engine
