#pragma once
// The native bridge. The base does nothing (no plug-in: no notifications, no store
// pages, no launch data). The Android form passes each call to the plug-in's manager
// object by the plug-in's own method names; a failed call is logged as an error and
// the game goes on, except where the plug-in's answer is needed to go on at all
// (obtaining the manager, the launch data), which the caller sees fail.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "services/keystore/PluginInterface.h"

class PluginInterface::NativeManager : public engine::Component {
 public:
  virtual void RequestNotificationPermission() {}
  virtual void CancelNotifications() {}
  virtual void SetNotification(engine::DateTime when, const std::string& title,
                               const std::string& contents, int index, NotificationType type) {
    (void)when, (void)title, (void)contents, (void)index, (void)type;
  }
  virtual void SetNotification(engine::DateTime when, const std::string& title,
                               const std::string& contents, NotificationType type) {
    (void)when, (void)title, (void)contents, (void)type;
  }
  virtual void OpenStoreToApp(const std::string& app) { (void)app; }
  virtual void OpenStoreToInstantApp(const std::string& app) { (void)app; }
  virtual void OpenStoreToRate() {}
  virtual void clearIntentData() {}
  virtual std::string QueryIntentData(const std::string& key) {
    (void)key;
    return {};
  }
  virtual int FromNotification() { return -1; }
};

class PluginInterface::NativeManagerAndroid : public PluginInterface::NativeManager {
 public:
  int notificationCount = 0;

  void CancelNotifications() override;
  void SetNotification(engine::DateTime when, const std::string& title, const std::string& contents,
                       int index, NotificationType type) override;
  void SetNotification(engine::DateTime when, const std::string& title, const std::string& contents,
                       NotificationType type) override;
  void OpenStoreToApp(const std::string& app) override;
  void OpenStoreToInstantApp(const std::string& app) override;
  void OpenStoreToRate() override;
  void clearIntentData() override;
  std::string QueryIntentData(const std::string& key) override;
  int FromNotification() override;

  // Seconds from 1970-01-01 00:00:00 to `when`, both as they are (no time zone).
  static double GetTime(engine::DateTime when);

 protected:
  void Awake() override;

 private:
  void ObtainManager();
  // A call whose failure is logged and ignored; the plug-in's answer, or none.
  std::string CallLogged(const std::string& method, const std::vector<std::string>& args = {});

  bool haveManager_ = false;
};

class PluginInterface::NativeManagerIOS : public PluginInterface::NativeManager {};
