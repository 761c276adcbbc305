#pragma once
// The menu hub between the menus and the run: a component of the game scene that
// registers itself in the static Manager (and, for the run and the saved progress, in
// IMenuManager::Manager) when it wakes and forgets itself when it goes. So far it holds
// what the saved progress needs of it: the heads-up notifications and the revive
// bookkeeping.

#include <deque>
#include <string>

#include "menus/seams/IMenuManager.h"
#include "platform/core/InstanceClaim.h"

class NMenuManager : public IMenuManager {
 public:
  struct Notification {
    std::string title;
    std::string description;
    bool operator==(const Notification&) const = default;
  };

  // The game scene's one menu manager; null outside the game scene.
  static NMenuManager* Manager;

  NMenuManager() = default;

  // Queues a drop-down notification on the heads-up display.
  void SendNotification(const std::string& title, const std::string& message) override;
  // Revive bookkeeping: one more revive for the missions and the achievements.
  void OnResurrectionUsed() override;

  // The notifications waiting for the heads-up display, oldest first.
  const std::deque<Notification>& PendingNotifications() const { return m_Notifications; }

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<NMenuManager> claim_{Manager, this};

  std::deque<Notification> m_Notifications;
};
