#pragma once
// The menu hub between the menus and the run. Only what the saved progress needs of it
// lives here so far: the heads-up notifications and the revive bookkeeping. It becomes
// a scene component (with the same static Manager) once scene objects exist; until then
// whoever builds the game scene creates one and it registers itself.

#include <deque>
#include <string>

class NMenuManager {
 public:
  struct Notification {
    std::string title;
    std::string description;
    bool operator==(const Notification&) const = default;
  };

  // The game scene's one menu manager; none outside the game scene.
  static NMenuManager* Manager;

  NMenuManager();
  ~NMenuManager();
  NMenuManager(const NMenuManager&) = delete;
  NMenuManager& operator=(const NMenuManager&) = delete;

  // Queues a drop-down notification on the heads-up display.
  void SendNotification(const std::string& title, const std::string& message);
  // Revive bookkeeping: one more revive for the missions and the achievements.
  void OnResurrectionUsed();

  // The notifications waiting for the heads-up display, oldest first.
  const std::deque<Notification>& PendingNotifications() const { return m_Notifications; }

  static void Reset();

 private:
  std::deque<Notification> m_Notifications;
};
