#pragma once
// A menu manager for the saved progress's tests: it keeps the notifications it is sent,
// as the heads-up display would queue them.

#include <deque>
#include <string>

#include "shared/seams/menus/IMenuManager.h"

class RecordingMenuManager : public IMenuManager {
 public:
  struct Notification {
    std::string title;
    std::string description;
    bool operator==(const Notification&) const = default;
  };

  void SendNotification(const std::string& title, const std::string& message) override {
    m_Notifications.push_back({title, message});
  }
  const std::deque<Notification>& PendingNotifications() const { return m_Notifications; }

 private:
  std::deque<Notification> m_Notifications;
};
