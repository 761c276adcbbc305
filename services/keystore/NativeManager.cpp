/*
 * Forwards notification, store and launch-data requests to the native plug-in by method name.
 * Calls that reach the plug-in go through ObtainManager first, which fetches its manager once.
 * Most then run inside CallLogged, which turns an exception into a log entry and an empty answer,
 * while clearIntentData and QueryIntentData let it through to the caller.
 */
#include "services/keystore/NativeManager.h"

#include <cmath>
#include <exception>

#include "foundation/logging/FileLogger.h"
#include "platform/core/Console.h"
#include "platform/core/WallClock.h"
#include "platform/native/NativePlugin.h"

using engine::NativePlugin;

void PluginInterface::NativeManagerAndroid::Awake() {
  engine::Console::Log("TW game services awake");
}

void PluginInterface::NativeManagerAndroid::ObtainManager() {
  if (haveManager_)
    return;
  NativePlugin::Invoke("getInstance", {"activity"});
  // Set only after the call returns, so an exception leaves it false and the next request tries
  // again.
  haveManager_ = true;
}

std::string PluginInterface::NativeManagerAndroid::CallLogged(
    const std::string& method, const std::vector<std::string>& args) {
  // Stands outside the try, so a failure to get the manager is not swallowed here.
  ObtainManager();
  try {
    return NativePlugin::Invoke(method, args);
  } catch (const std::exception& e) {
    TWUtils::FileLogger::LogErrorToFile(e.what());
    return {};
  }
}

void PluginInterface::NativeManagerAndroid::CancelNotifications() {
  // Cleared before the call, so the count is zero even if the plug-in fails.
  notificationCount = 0;
  CallLogged("clearNotifications");
}

// Ticks are divided as doubles, which keeps fractions of a second: 1970-01-02 00:00:00.5 gives
// 86400.5.
double PluginInterface::NativeManagerAndroid::GetTime(engine::DateTime when) {
  const engine::DateTime epoch(1970, 1, 1);
  return static_cast<double>(when.Ticks() - epoch.Ticks()) /
         static_cast<double>(engine::TimeSpan::kTicksPerSecond);
}

void PluginInterface::NativeManagerAndroid::SetNotification(engine::DateTime when,
                                                            const std::string& title,
                                                            const std::string& contents, int index,
                                                            NotificationType type) {
  // A moment already past is dropped without a log entry; one equal to the current time still goes
  // out.
  if (when < engine::WallClock::Now())
    return;
  // The plug-in gets whole seconds as text, with the fraction cut off: 86400.5 is sent as "86400".
  const auto seconds = static_cast<long long>(std::trunc(GetTime(when)));
  CallLogged("startNotification", {std::to_string(seconds), title, contents, std::to_string(index),
                                   std::to_string(static_cast<int>(type))});
}

void PluginInterface::NativeManagerAndroid::SetNotification(engine::DateTime when,
                                                            const std::string& title,
                                                            const std::string& contents,
                                                            NotificationType type) {
  (void)when, (void)title, (void)contents, (void)type;
  notificationCount += 1;
}

void PluginInterface::NativeManagerAndroid::OpenStoreToApp(const std::string& app) {
  CallLogged("openStoreToApp", {app});
}

void PluginInterface::NativeManagerAndroid::OpenStoreToInstantApp(const std::string& app) {
  CallLogged("openStoreToInstantApp", {app});
}

void PluginInterface::NativeManagerAndroid::OpenStoreToRate() {
  CallLogged("openStoreToRate");
}

void PluginInterface::NativeManagerAndroid::clearIntentData() {
  ObtainManager();
  NativePlugin::Invoke("clearIntentData");
}

std::string PluginInterface::NativeManagerAndroid::QueryIntentData(const std::string& key) {
  ObtainManager();
  return NativePlugin::Invoke("getIntentData", {key});
}

int PluginInterface::NativeManagerAndroid::FromNotification() {
  ObtainManager();
  try {
    const std::string answer = NativePlugin::Invoke("fromNotification");
    // An answer that does not start with a number, empty text included, makes stoi throw. Catching
    // that here keeps it out of the error log, unlike a failed plug-in call.
    try {
      return std::stoi(answer);
    } catch (const std::exception&) {
      return -1;  // not opened from a notification
    }
  } catch (const std::exception& e) {
    TWUtils::FileLogger::LogErrorToFile(e.what());
    return -1;  // 0 would mean "opened from a daily reminder"
  }
}
