#pragma once
// The analytics service the game reports to. No network SDK exists here: this stand-in
// records every event and screen it is given, and its asynchronous readiness check
// stays pending until someone (a test, or the headless app) resolves it.

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class AnalyticsStatus { Available, UnavailableMissing, UnavailableDisabled, UnavailableOther };

std::string ToString(AnalyticsStatus status);

struct AnalyticsEvent {
  std::string name;
  std::string paramName;
  std::string paramValue;
  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsService {
 public:
  using ReadyCallback = std::function<void(AnalyticsStatus)>;

  // Starts the readiness check; the callback runs when ResolveReadiness is called, on
  // the thread that calls it (the real service answers on a worker thread).
  static void CheckReadinessAsync(ReadyCallback onDone);
  static bool ReadinessPending();
  static void ResolveReadiness(AnalyticsStatus status);

  static std::string DefaultAppName() { return "[DEFAULT]"; }
  static void LogEvent(const std::string& name, const std::string& paramName,
                       const std::string& paramValue);
  static void SetCurrentScreen(const std::string& screenName, const std::string& screenClass);

  // What was sent, oldest first.
  static std::vector<AnalyticsEvent> Events();
  static std::vector<std::string> Screens();

  static void Reset();
};

}  // namespace engine
