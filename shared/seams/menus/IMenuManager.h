#pragma once
// The menu manager as the layers below the menus see it. The run and the saved progress
// tell the scene's menu manager what happened (a mission done, a coin picked up, a revive
// to offer) through this interface; NMenuManager implements it and claims Manager when it
// wakes, so neither the run nor the meta-game includes a menu.
//
// The screen operations are the menu contract: a manager that does not override one
// raises the not-implemented failure that names it. The heads-up display and run
// operations after them are news for the manager; the base ignores them, so a scene
// without a heads-up display plays on.

#include <stdexcept>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceClaim.h"
#include "shared/enums/PlayerState.h"
#include "shared/progress/Tokens.h"

class IMenuPlay;
class IMenuMissionsComplete;

// What a menu manager raises for an operation it does not implement.
class MenuNotImplemented : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class IMenuManager : public engine::Component {
 public:
  // The scene's menu manager, set while one is awake; null outside the game scene.
  static IMenuManager* Manager;

  // The missions-complete menu, found when the manager is created; the run sets its rank
  // bar at scene start and at every run start. Null when the scene has none.
  IMenuMissionsComplete* m_MissionComplete = nullptr;

  // Screens.
  virtual void PopMenu() { NotImplemented("PopMenu"); }
  virtual void DisplayMainMenu() { NotImplemented("DisplayMainMenu"); }
  virtual void DisplaySettingsMenu() { NotImplemented("DisplaySettingsMenu"); }
  virtual void DisplayMoreCoinsMenu() { NotImplemented("DisplayMoreCoinsMenu"); }
  virtual void DisplayAchievementsMenu() { NotImplemented("DisplayAchievementsMenu"); }
  virtual void DisplayDailyTaskMenu() { NotImplemented("DisplayDailyTaskMenu"); }
  virtual void DisplayLevelEndMenu() { NotImplemented("DisplayLevelEndMenu"); }
  virtual void DisplayMissionsMenu() { NotImplemented("DisplayMissionsMenu"); }
  virtual void DisplayPauseMenu() { NotImplemented("DisplayPauseMenu"); }
  virtual void DisplayPlayMenu() { NotImplemented("DisplayPlayMenu"); }
  virtual void DisplayShopMenu() { NotImplemented("DisplayShopMenu"); }
  virtual void DisplayGetJarMenu() { NotImplemented("DisplayGetJarMenu"); }
  virtual void DisplayNotEnoughGemsMenu() { NotImplemented("DisplayNotEnoughGemsMenu"); }
  virtual void HideNotEnoughGemsMenu() { NotImplemented("HideNotEnoughGemsMenu"); }
  virtual void DisplayCharacterSelect() { NotImplemented("DisplayCharacterSelect"); }
  virtual void DisplayMysteryCardMenu() { NotImplemented("DisplayMysteryCardMenu"); }
  virtual void DisplayFriendsMenu() { NotImplemented("DisplayFriendsMenu"); }
  virtual void DisplayMissionCompleteMenu(bool) { NotImplemented("DisplayMissionCompleteMenu"); }
  virtual void DisplayMenuHighScore(bool) { NotImplemented("DisplayMenuHighScore"); }
  virtual void DisplayMonthlyPopup() { NotImplemented("DisplayMonthlyPopup"); }
  virtual void DisplayMenuMysteryCard() { NotImplemented("DisplayMenuMysteryCard"); }
  virtual void DisplayMenuMysteryCard(bool) { NotImplemented("DisplayMenuMysteryCard"); }
  virtual void DisplayMenuMysteryCardPopup(bool) { NotImplemented("DisplayMenuMysteryCardPopup"); }
  // Deals a card the profile owes, if it owes one: the pick settles it.
  virtual void DealOwedMysteryCard() { NotImplemented("DealOwedMysteryCard"); }
  virtual void DisplayMenuCardCharacterUnlock(Tokens::TokenType) {
    NotImplemented("DisplayMenuCardCharacterUnlock");
  }
  virtual void DisplayMenuCarUnlockReward() { NotImplemented("DisplayMenuCarUnlockReward"); }

  // The heads-up display, and what the run and the meta-game tell it.
  virtual IMenuPlay* GetMenuPlay() { return nullptr; }
  virtual void ResetPlay() {}
  virtual void OnHideStartingConsumables() {}
  virtual void UpdateCoinDisplay() {}
  virtual void UpdateMultiplier() {}
  virtual void UpdateGliderDisplay(PlayerState /*currentState*/, float /*timeRemaining*/) {}
  virtual void ShowGliderDisplay() {}
  virtual void HideGliderMeter() {}
  virtual void ShowTapGlider() {}
  virtual void HideTapGlider() {}
  virtual void ShowTiltGlider() {}
  virtual void HiderTiltGlider() {}
  virtual void TapGlider(PlayerState /*currentState*/) {}
  virtual void ShowDeathRocketTilt() {}
  virtual void HideDeathRocketTilt() {}
  virtual void SendNotification(const std::string& /*title*/, const std::string& /*message*/) {}
  virtual void SendLetterNotification() {}

  // The run's end and the revive offer.
  virtual void OpenResurrectionMenu() {}
  virtual void OpenResurrectionWhiteBack() {}
  virtual void CloseResurrectionWhiteBack() {}
  virtual void OnResurrectionUsed() {}
  virtual void OnDeathMenuShow(bool /*gotMysteryBox*/) {}

  static void Reset();

 protected:
  IMenuManager() = default;

  // Raises the failure for an operation this manager does not implement.
  [[noreturn]] static void NotImplemented(const char* operation);

  // An implementation that overrides these calls them first.
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::InstanceClaim<IMenuManager> managerClaim_{Manager, this};
};
