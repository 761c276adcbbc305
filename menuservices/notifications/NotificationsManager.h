#pragma once
// Local reminders on the game side: the reminder texts (resource
// "Notifications/Notifications", {"Items":[{"header","message","type"}]}), cleared
// from the device at start-up and whenever the game comes back to the foreground,
// and an analytics event when the game was opened from one. On Android 5.1 (API 22)
// and older the texts keep only what those versions can show (printable ASCII).
// Nothing is scheduled yet: the background pass only works out a time and a text
// per kind.

#include <map>
#include <string>
#include <vector>

#include "foundation/services/Singleton.h"
#include "menuservices/settings/SettingsToggleButton.h"
#include "platform/core/DateTime.h"

class NotificationsManager : public Singleton<NotificationsManager> {
 public:
  enum class NotificationType : int { daily = 0, threeDaily = 1, thirtyDaily = 2 };

  struct NotificationJson {
    std::string header;
    std::string message;
    int type = 0;
  };

  static constexpr const char* notificationDataString = "Notifications/Notifications";
  static constexpr const char* alphaNumericRegex = "[!-~]*";

  std::map<int, std::vector<NotificationJson>> notificationDictionary;
  bool allowEmojis = true;

  static int getSDKInt();
  void CanDisplayEmojis();
  void LoadNotifications();
  void StripEmoji(NotificationJson& data) const;
  static std::string StripEmoji(const std::vector<std::string>& splitString);
  static std::string StripEmoji(const std::string& str);
  static engine::DateTime GetNotificationTime(int type);
  void SendFromNotification();
  static void SendFromNotification(int type);
  // Works out, per kind, when and with which text a reminder would go.
  void SetNotifications();

  struct Planned {
    int type;
    engine::DateTime when;
    NotificationJson text;
  };
  const std::vector<Planned>& LastPlanned() const { return planned_; }

 protected:
  void Constructor() override;
  void OnApplicationPause(bool paused) override;

 private:
  std::vector<Planned> planned_;
};

// The settings panel's notification switch: it only changes its look.
class NotificationToggle : public SettingsToggleButton {
 public:
  void OnClick() override;

 protected:
  void SetState() override {}
};
