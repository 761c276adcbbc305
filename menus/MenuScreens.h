#pragma once
// The game scene's screens as the menu manager finds them. Each is the least its own
// screen needs so far: a panel shown and hidden through the stack, and the operations
// the manager and the run call on it. A screen that grows its own behaviour moves to a
// file of its own.

#include <deque>
#include <string>

#include "menus/IMenu.h"
#include "menus/MenuMain.h"
#include "menus/MenuMain2.h"
#include "menus/MenuOptions.h"
#include "platform/ui/TextMesh2D.h"
#include "progress/Tokens.h"
#include "run/enums/PlayerState.h"
#include "runmenus/seams/IMenuMissionsComplete.h"
#include "runmenus/seams/IMenuPlay.h"

class MenuDailyTask : public IMenu {};
class MenuDeath : public IMenu {};
class MenuCharacterSelect : public IMenu {};
class MenuMissions : public IMenu {};
class MenuShop : public IMenu {};
class MenuResurrection : public IMenu {};
class MenuNotEnoughGems : public IMenu {};
class MenuFreeCoinGem : public IMenu {};
class MenuHighScore : public IMenu {};
class MenuMonthlyPopup : public IMenu {};
class MenuMysteryCard : public IMenu {};
class MenuMysteryCardPopup : public IMenu {};
class MenuCarUnlockReward : public IMenu {};

// The pause menu: showing it pauses the game state.
class MenuPause : public IMenu {
 public:
  void Show() override;
};

class MenuCardCharacterUnlock : public IMenu {
 public:
  void SetCharacter(Tokens::TokenType type) { UnlockedCharacterType = type; }
  Tokens::TokenType UnlockedCharacterType = Tokens::TokenType::SANTA;
};

// "x" and the amount with a coin or a gem icon, shown outside the stack; hiding it shows
// the top menu again.
class MenuRewardScreen : public IMenu {
 public:
  void CoinsReward(int amount);
  void GemsReward(int amount);
  void Hide() override;

  std::string AmountText;
  bool ShowsGems = false;

 private:
  void ShowReward(int amount, bool gems);
};

class MenuMissionsComplete : public IMenu, public IMenuMissionsComplete {
 public:
  void SetBarExternal() override { ++BarSetCount; }
  int BarSetCount = 0;
};

// The heads-up display: what the run shows during play. Its state is what the display's
// widgets read.
class MenuPlay : public IMenu, public IMenuPlay {
 public:
  struct Notification {
    std::string title;
    std::string message;
    bool operator==(const Notification&) const = default;
  };

  // IMenuPlay
  void ResetPowerupFills() override {}
  void ActivatePowerup(PowerUpType, float) override {}
  void DeactivatePowerup(PowerUpType) override {}
  bool PowerupsActive() const override { return StartingConsumablesShowing; }

  void UpdateCoinDisplay();
  void UpdateMultiplier();
  void ShowNotification(const std::string& title, const std::string& message);
  void DisplayLetterNotification() { ++LetterNotifications; }
  void UpdateGliderDisplay(PlayerState currentState, float timeRemaining);
  void ShowGliderMeter() { GliderMeterShowing = true; }
  void HideGliderMeter() { GliderMeterShowing = false; }
  void ShowHillTutorial() { HillTutorialShowing = true; }
  void HideHillTutorial() { HillTutorialShowing = false; }
  void ShowGliderTutorial() { GliderTutorialShowing = true; }
  void HideGliderTutorial() { GliderTutorialShowing = false; }
  void TapGlider(PlayerState currentState) { LastTapState = currentState; }
  void ShowDeathRocketTilt() { DeathRocketTiltShowing = true; }
  void HideDeathRocketTilt() { DeathRocketTiltShowing = false; }
  // The start-of-run consumable buttons give way to the pause button.
  void ShowPause();
  void HidePauseButton() { PauseButtonShowing = false; }
  // Starts the resume countdown ("3", "2", "1", then play).
  void WaitForPauseResume() { ++ResumeCountdowns; }

  bool startedShowGlide = false;
  // The labels the counts are written to, when the scene has them.
  engine::Handle<engine::TextMesh2D> CoinLabel;
  engine::Handle<engine::TextMesh2D> MultiplierLabel;
  std::string CoinText;
  std::string MultiplierText;
  std::deque<Notification> Notifications;
  int LetterNotifications = 0;
  float GliderTimeRemaining = 0.0f;
  bool GliderMeterShowing = false;
  bool HillTutorialShowing = false;
  bool GliderTutorialShowing = false;
  bool DeathRocketTiltShowing = false;
  bool PauseButtonShowing = false;
  bool StartingConsumablesShowing = true;
  PlayerState LastTapState{};
  int ResumeCountdowns = 0;
};
