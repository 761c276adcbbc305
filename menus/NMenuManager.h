#pragma once
// The hub of every screen of the game scene. It registers itself in the static Manager
// (and, for the run and the saved progress, in IMenuManager::Manager) when it wakes,
// finds every menu of the scene, and keeps them in a stack whose top is the screen the
// player works with. Menus, the run and the services open screens only through it.
//
// Stack verbs: push (PushMenu), push without hiding (PushMenuNoHide), push unshown
// (PushDontShowMenu), pop (PopMenu(); quits when the stack empties) and pop quietly
// (PopMenu(false)). Only ShowMenu applies a menu's backdrop, paint-splat, audio-filter
// and music flags; a bare Show or Hide changes none of them.
//
// The stack and screens are in this file's .cpp; the run hand-over, the heads-up
// forwarding, currency and rewards in NMenuManagerRun.cpp.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "menus/IMenu.h"
#include "menus/MenuScreens.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/core/InstanceClaim.h"
#include "platform/core/Routine.h"
#include "platform/ui/Sprite2D.h"
#include "shared/seams/menus/IMenuManager.h"

class NMenuManager : public IMenuManager {
 public:
  enum class PurchaseResult { HAS_ENOUGH_GOLD = 0, HAS_ENOUGH_GEMS = 1, NO_CURRENCY = 2 };
  // Currency codes of ShowCoinGemsRewardVideo.
  static constexpr int coin = 2;
  static constexpr int gem = 1;
  static constexpr int FreeCoinsReward = 1000;
  static constexpr int FreeGemsReward = 1;

  struct Notification {
    std::string title;
    std::string description;
    bool operator==(const Notification&) const = default;
  };

  // The rewarded-video service as the menus ask it (Ads::RewardVideo unless a test
  // puts another in): AttemptShowVideo asks the player first and answers false to
  // anything but YES; ShowRewardVideo shows at once. The handler is called once, one
  // frame after the video closes, with whether the reward was earned; with no video
  // ready the no-video notice offers a retry and the handler waits for that.
  using RewardVideoCallback = std::function<void(bool)>;
  static std::function<void(RewardVideoCallback)> AttemptShowVideo;
  static std::function<void(RewardVideoCallback)> ShowRewardVideo;
  static void RestoreRewardVideoHooks();

  // The game scene's one menu manager; null outside the game scene.
  static NMenuManager* Manager;

  NMenuManager() = default;

  // ---- scene parts, set by the scene ----
  engine::Handle<engine::GameObject> ShadowBackgroundObject;
  engine::Handle<engine::GameObject> PaintSplat;
  engine::Handle<engine::Sprite2D> PaintSplatTop;
  engine::Handle<engine::Sprite2D> PaintSplatBottom;
  engine::Handle<engine::GameObject> ResurrectionWhiteBack;
  // The low-pass filter on the game's sound, music and effects (muffled behind the
  // menus that ask for it); the flag says what the last shown menu asked, with or
  // without a filter in the scene.
  engine::Handle<engine::AudioLowPassFilter> lowPassFilter;
  bool lowPassFilterEnabled = false;

  // ---- the menus, found when the manager wakes ----
  MenuDailyTask* m_MenuDailyTask = nullptr;
  MenuDeath* m_MenuDeath = nullptr;
  MenuMain* m_MenuMain = nullptr;
  MenuMain2* m_MenuMain2 = nullptr;
  MenuCharacterSelect* m_MenuCharacterSelect = nullptr;
  MenuMissions* m_MenuMissions = nullptr;
  MenuOptions* m_MenuSettings = nullptr;
  MenuPlay* m_MenuPlay = nullptr;
  MenuShop* m_MenuShop = nullptr;
  MenuPause* m_MenuPause = nullptr;
  MenuResurrection* m_MenuResurrection = nullptr;
  MenuNotEnoughGems* m_MenuNotEnoughGems = nullptr;
  MenuFreeCoinGem* m_MenuFreeCoinGem = nullptr;
  MenuHighScore* m_MenuHighScore = nullptr;
  MenuMonthlyPopup* m_MonthlyPopup = nullptr;
  MenuMysteryCard* m_MenuMysteryCard = nullptr;
  MenuMysteryCardPopup* m_MenuMysteryCardPopup = nullptr;
  MenuCardCharacterUnlock* m_MenuCardCharacterUnlock = nullptr;
  MenuRewardScreen* m_MenuRewardScreen = nullptr;
  MenuCarUnlockReward* m_MenuCarUnlockReward = nullptr;
  // The missions-complete menu; the run reads it as the seam's m_MissionComplete.
  MenuMissionsComplete* m_MenuMissionsComplete = nullptr;

  bool shownMainMenu = false;

  // ---- the stack ----
  void PushMenu(IMenu* menu);
  void PushMenuNoHide(IMenu* menu);
  void PushDontShowMenu(IMenu* menu);
  void PopMenu() override { PopMenu(true); }
  void PopMenu(bool showNextMenu);
  void ShowMenu(IMenu* menu);
  void ClearToMainMenu();
  // Ends on the main menu after a run was left: the menus stacked over the pause menu
  // and the heads-up display go unseen, then each pop shows the menu below (the pause
  // menu over the display gives two plain pops), down to the main menu; with none left
  // the main menu is pushed, so the stack never empties and the game never quits here.
  void PopToMainMenu();
  void CheckShop();
  void ShowMenuAfterSeconds(IMenu* menu, float time);
  // The top menu's bare Show (no flags), when there is one.
  void ShowTopMenu();
  IMenu* TopMenu() const;
  // Bottom first.
  std::vector<IMenu*> Stack() const;

  // ---- screens ----
  void DisplayMainMenu() override;
  void DisplaySettingsMenu() override;
  void DisplayMoreCoinsMenu() override {}
  void DisplayDailyTaskMenu() override;
  void DisplayLevelEndMenu() override;
  void DisplayMissionsMenu() override;
  void DisplayPauseMenu() override;
  void DisplayPlayMenu() override;
  void DisplayShopMenu() override;
  void DisplayNotEnoughGemsMenu() override;
  void HideNotEnoughGemsMenu() override;
  void DisplayCharacterSelect() override;
  void DisplayMysteryCardMenu() override;
  void DisplayMissionCompleteMenu(bool gotMysteryBox) override;
  void DisplayMenuHighScore(bool gotMysteryBox) override;
  void OnDeathMenuShow(bool gotMysteryBox) override;
  void DisplayMonthlyPopup() override;
  void DisplayMenuMysteryCard() override;
  void DisplayMenuMysteryCard(bool shown) override;
  void DisplayMenuMysteryCardPopup(bool hide) override;
  void DisplayMenuCardCharacterUnlock(Tokens::TokenType UnlockedCharacterType) override;
  void DisplayMenuCarUnlockReward() override;
  void OpenResurrectionMenu() override;

  // ---- the run (NMenuManagerRun.cpp) ----
  void LoadGameData();
  void SaveGameData();
  void PlayGame();
  void RestartGame();
  void EndGame();
  void ResumeGame();
  void SetPlayResumeCountdown();
  void ResetPlay() override;

  // ---- the heads-up display ----
  IMenuPlay* GetMenuPlay() override;
  void UpdateCoinDisplay() override;
  void UpdateMultiplier() override;
  void SendNotification(const std::string& title, const std::string& message) override;
  void SendLetterNotification() override;
  void UpdateGliderDisplay(PlayerState currentState, float timeRemaining) override;
  void ShowGliderDisplay() override;
  void HideGliderMeter() override;
  void ShowTapGlider() override;
  void HideTapGlider() override;
  void ShowTiltGlider() override;
  void HiderTiltGlider() override;
  void TapGlider(PlayerState currentState) override;
  void ShowDeathRocketTilt() override;
  void HideDeathRocketTilt() override;
  void OnHideStartingConsumables() override;
  void OnDeathOccurred();

  // ---- currency and rewards ----
  PurchaseResult CanSpendAmountAndPurchase(int moneyVal);
  PurchaseResult CanSpendGemAmountAndPurchase(int gemVal);
  void ShowCoinGemsRewardVideo(int coinOrGem);
  void FreeCoins(bool videoWatched);
  void FreeGems(bool videoWatched);
  // A mystery card paid for, in coins or by a video, is owed until its pick, as is the
  // box a run found (owed in the run end's flush): the card screen's next deal settles it
  // (the pick's flush takes it off), and a card still owed when the game closed is dealt
  // at the next start, once.
  void OweMysteryCard();
  // The payment and the card it owes become durable together; then the deal.
  void BuyMysteryCard(int price);
  // A frame on, so a card screen that is starting up (or a result screen pushed in the
  // same frame) is in place first.
  void DealOwedMysteryCard() override;
  void OnResurrectionUsed() override;
  void OpenResurrectionWhiteBack() override;
  void CloseResurrectionWhiteBack() override;
  void TweenAlpha(engine::GameObject* go, float startAlpha, float endAlpha, float time,
                  std::function<void()> onComplete);
  void OnShowDynamicAdvert() {}
  void OnDestroyDynamicAdvert() {}

  // Notifications sent while the scene has no heads-up display, oldest first.
  const std::deque<Notification>& PendingNotifications() const { return m_Notifications; }

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void FindMenus();
  // Hands one call to the heads-up display, when the scene has one.
  template <class... P, class... A>
  void ToPlay(void (MenuPlay::*op)(P...), A&&... args) {
    if (m_MenuPlay != nullptr)
      (m_MenuPlay->*op)(std::forward<A>(args)...);
  }
  void PopQuietlyAndPush(IMenu* menu, bool unshown);
  bool IsMainMenu(const IMenu* menu) const;
  bool OnBackKey();

  engine::InstanceClaim<NMenuManager> claim_{Manager, this};
  std::vector<engine::Handle<IMenu>> MenuStack;
  std::deque<Notification> m_Notifications;
  int backKeyToken_ = 0;
};
