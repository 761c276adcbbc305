// The menu manager's run hand-over, heads-up forwarding, currency and rewards.
#include <algorithm>

#include "foundation/logging/EditorDebug.h"
#include "menus/NMenuManager.h"
#include "menuservices/ads/RewardVideo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Tween.h"
#include "run/audio/GameAudioController.h"
#include "run/csVellDash.h"
#include "services/analytics/FireBaseController.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

namespace {

// The widget on the object whose alpha the fade moves: its own, or the first below it.
engine::Component* FadedWidget(engine::GameObject& go) {
  if (auto* sprite = go.GetComponentInChildren<engine::SpriteState>(true))
    return sprite;
  return nullptr;
}

engine::Routine Fade(engine::Handle<engine::GameObject> target, float startAlpha, float endAlpha,
                     float time, std::function<void()> onComplete) {
  // The clock decides when the fade ends, while alpha is stepped separately. From 0 to 1 in 0.2
  // seconds with frames of 0.1, two passes give 0.5 and 1, and the third calls onComplete. The end
  // value is thus written a frame before the callback, and a time of zero calls back at once
  // without touching the alpha.
  float elapsed = 0.0f;
  float alpha = startAlpha;
  for (;;) {
    if (elapsed >= time) {
      if (onComplete)
        onComplete();
      co_return;
    }
    // The clock stands still during a pause, so onComplete waits until the game goes on.
    if (GameData::GameState != GameState::Pause)
      elapsed += engine::Time::deltaTime();
    // Any other state ends the fade where it stands, and onComplete is not called.
    if (GameData::GameState != GameState::Playing && GameData::GameState != GameState::Pause)
      co_return;
    // A fade of no length has nothing to step.
    if (time > 0.0f)
      alpha -= (startAlpha - endAlpha) / time * engine::Time::deltaTime();
    // While paused the fade moves on a stopped clock; it stops at its end value.
    alpha = startAlpha <= endAlpha ? std::min(alpha, endAlpha) : std::max(alpha, endAlpha);
    engine::GameObject* go = target.Get();
    if (go == nullptr)
      co_return;
    // The colour is read back on each step so that only its alpha changes. An object with no
    // widget still runs out the time and gets its callback.
    if (engine::Component* widget = FadedWidget(*go)) {
      engine::Color colour = engine::ui::WidgetColour(*widget);
      colour.a = alpha;
      engine::ui::SetWidgetColour(*widget, colour);
    }
    co_await engine::WaitForEndOfFrame{};
  }
}

}  // namespace

// ---- the run ----

void NMenuManager::LoadGameData() {
  // The saved data is loaded before the options are copied from it. PlayGame and RestartGame come
  // through here too, so an option changed in memory but not handed over by SaveGameData is
  // replaced by the saved one.
  GameData::LoadSavedData();
  GameData::OptionSensitivity = PlayerData::Sensitivity();
  GameData::OptionSoundVolume = PlayerData::Sound();
  GameData::OptionMusicVolume = PlayerData::Music();
}

// Copies the options into the player data; no SaveAll is made here.
void NMenuManager::SaveGameData() {
  PlayerData::SetSensitivity(GameData::OptionSensitivity);
  PlayerData::SetSound(GameData::OptionSoundVolume);
  PlayerData::SetMusic(GameData::OptionMusicVolume);
}

void NMenuManager::PlayGame() {
  LoadGameData();
  // The run is started before the heads-up display is pushed, and the display is pushed even when
  // there is no run.
  if (csVellDash* run = csVellDash::Instance())
    run->StartNewGame();
  DisplayPlayMenu();
}

void NMenuManager::RestartGame() {
  LoadGameData();
  if (csVellDash* run = csVellDash::Instance())
    run->RunAgain();
}

void NMenuManager::EndGame() {
  if (csVellDash* run = csVellDash::Instance())
    run->EndGame();
  // Set last, so the state is MainMenu whatever the run's own EndGame left in it.
  GameData::GameState = GameState::MainMenu;
}

void NMenuManager::ResumeGame() {
  // The pause flag doubles as the guard: a second call finds it cleared and cannot pop another
  // menu.
  if (!GameData::IsPaused)
    return;
  GameData::IsPaused = false;
  // Only a pause menu is left here: a video that opened none must not pop the heads-up
  // display from under the run.
  if (dynamic_cast<MenuPause*>(TopMenu()) == nullptr)
    return;
  // The pop shows the menu below with its own flags, so its music and filter settings are back
  // before the countdown starts.
  PopMenu();
  SetPlayResumeCountdown();
}

void NMenuManager::SetPlayResumeCountdown() {
  ToPlay(&MenuPlay::WaitForPauseResume);
}

void NMenuManager::ResetPlay() {
  if (m_MenuPlay != nullptr)
    m_MenuPlay->startedShowGlide = false;
}

// ---- the heads-up display ----

IMenuPlay* NMenuManager::GetMenuPlay() {
  return m_MenuPlay;
}

void NMenuManager::UpdateCoinDisplay() {
  ToPlay(&MenuPlay::UpdateCoinDisplay);
}

void NMenuManager::UpdateMultiplier() {
  ToPlay(&MenuPlay::UpdateMultiplier);
}

// Only this message is kept when there is no heads-up display. The calls that go through ToPlay,
// the letter notification among them, are dropped then.
void NMenuManager::SendNotification(const std::string& title, const std::string& message) {
  if (m_MenuPlay != nullptr)
    m_MenuPlay->ShowNotification(title, message);
  else
    m_Notifications.push_back({title, message});
}

void NMenuManager::SendLetterNotification() {
  ToPlay(&MenuPlay::DisplayLetterNotification);
}

void NMenuManager::UpdateGliderDisplay(PlayerState currentState, float timeRemaining) {
  ToPlay(&MenuPlay::UpdateGliderDisplay, currentState, timeRemaining);
}

void NMenuManager::ShowGliderDisplay() {
  ToPlay(&MenuPlay::ShowGliderMeter);
}

void NMenuManager::HideGliderMeter() {
  ToPlay(&MenuPlay::HideGliderMeter);
}

void NMenuManager::ShowTapGlider() {
  ToPlay(&MenuPlay::ShowHillTutorial);
}

void NMenuManager::HideTapGlider() {
  ToPlay(&MenuPlay::HideHillTutorial);
}

void NMenuManager::ShowTiltGlider() {
  ToPlay(&MenuPlay::ShowGliderTutorial);
}

void NMenuManager::HiderTiltGlider() {
  ToPlay(&MenuPlay::HideGliderTutorial);
}

void NMenuManager::TapGlider(PlayerState currentState) {
  ToPlay(&MenuPlay::TapGlider, currentState);
}

void NMenuManager::ShowDeathRocketTilt() {
  ToPlay(&MenuPlay::ShowDeathRocketTilt);
}

void NMenuManager::HideDeathRocketTilt() {
  ToPlay(&MenuPlay::HideDeathRocketTilt);
}

void NMenuManager::OnHideStartingConsumables() {
  ToPlay(&MenuPlay::ShowPause);
}

void NMenuManager::OnDeathOccurred() {
  ToPlay(&MenuPlay::HidePauseButton);
}

// ---- currency and rewards ----

NMenuManager::PurchaseResult NMenuManager::CanSpendAmountAndPurchase(int moneyVal) {
  // This pays as well as checks: HAS_ENOUGH_GOLD means that the coins are already gone. With 500
  // coins a price of 500 leaves 0 in both balances, while 501 returns NO_CURRENCY and changes
  // nothing.
  const int coins = GameData::CoinsToSpend();
  if (coins < moneyVal)
    return PurchaseResult::NO_CURRENCY;
  const int balance = coins - moneyVal;
  PlayerData::SetCoins(balance);
  GameData::SetCoinsToSpend(balance);
  GameAudioController::PlayShopUpgrade();
  return PurchaseResult::HAS_ENOUGH_GOLD;
}

NMenuManager::PurchaseResult NMenuManager::CanSpendGemAmountAndPurchase(int gemVal) {
  // The saved gems decide, whatever the in-memory balance says.
  const int gems = PlayerData::Gems();
  if (gems < gemVal)
    return PurchaseResult::NO_CURRENCY;
  // The result overwrites both balances. With 5 gems saved, 7 in memory and a price of 3, both end
  // at 2.
  const int balance = gems - gemVal;
  PlayerData::SetGems(balance);
  GameData::GemsToSpend = balance;
  GameAudioController::PlayShopUpgrade();
  return PurchaseResult::HAS_ENOUGH_GEMS;
}

std::function<void(NMenuManager::RewardVideoCallback)> NMenuManager::AttemptShowVideo;
std::function<void(NMenuManager::RewardVideoCallback)> NMenuManager::ShowRewardVideo;

namespace {
// Set for its side effect, which installs the hooks before main runs. It has to stay below the two
// definitions above: statics in one file are built in order, and the hooks must exist before they
// are assigned.
const bool kRewardVideoHooks = (NMenuManager::RestoreRewardVideoHooks(), true);
}  // namespace

void NMenuManager::RestoreRewardVideoHooks() {
  (void)kRewardVideoHooks;
  AttemptShowVideo = [](RewardVideoCallback callback) {
    Ads::RewardVideo::AttemptShowVideo(std::move(callback));
  };
  ShowRewardVideo = [](RewardVideoCallback callback) {
    Ads::RewardVideo::Show(std::move(callback));
  };
}

void NMenuManager::ShowCoinGemsRewardVideo(int coinOrGem) {
  TWUtils::EditorDebug::Log("try show coin/gem video");
  // The answer comes later, when the scene may have gone, so the callbacks hold a handle and do
  // nothing once the manager is missing. A code other than coin or gem asks for no video.
  const engine::Handle<NMenuManager> self(this);
  if (coinOrGem == coin) {
    if (AttemptShowVideo)
      AttemptShowVideo([self](bool watched) {
        if (NMenuManager* manager = self.Get())
          manager->FreeCoins(watched);
      });
  } else if (coinOrGem == gem) {
    if (AttemptShowVideo)
      AttemptShowVideo([self](bool watched) {
        if (NMenuManager* manager = self.Get())
          manager->FreeGems(watched);
      });
  }
}

void NMenuManager::FreeCoins(bool videoWatched) {
  TWUtils::EditorDebug::Log(std::string("free coins ") + (videoWatched ? "True" : "False"));
  if (!videoWatched)
    return;
  if (FireBaseController* analytics = FireBaseController::Instance())
    analytics->LogEvent("Watched_Ad", "Rewarded", "Free Coins");
  // The reward is added in memory and the sum copied to the saved side, so 250 coins become 1250
  // in both.
  GameData::SetCoinsToSpend(GameData::CoinsToSpend() + FreeCoinsReward);
  PlayerData::SetCoins(GameData::CoinsToSpend());
  // A reward the player watched a video for survives the game being killed.
  PlayerData::SaveAll();
  // The reward screen comes after the save, so what it announces is already stored. Without that
  // screen the coins are still paid.
  if (m_MenuRewardScreen != nullptr)
    m_MenuRewardScreen->CoinsReward(FreeCoinsReward);
}

void NMenuManager::FreeGems(bool videoWatched) {
  if (!videoWatched)
    return;
  if (FireBaseController* analytics = FireBaseController::Instance())
    analytics->LogEvent("Watched_Ad", "Rewarded", "Free Gems");
  GameData::GemsToSpend += FreeGemsReward;
  // Recorded before the SaveAll, so the watched video and its gem are stored by the same save.
  PlayerData::GemVideoWatched();
  PlayerData::SetGems(GameData::GemsToSpend);
  PlayerData::SaveAll();
  if (m_MenuRewardScreen != nullptr)
    m_MenuRewardScreen->GemsReward(FreeGemsReward);
}

// The debt is saved before the card screen is told of it. The flag lives only on that screen, so
// the saved count is what outlasts a restart. Since SaveAll also stores what was set before it, a
// caller can change a balance first and have both saved together.
void NMenuManager::OweMysteryCard() {
  PlayerData::OweMysteryCard();
  PlayerData::SaveAll();
  if (m_MenuMysteryCard != nullptr)
    m_MenuMysteryCard->DealingOwedCard = true;
}

// The balance is not checked here, so the caller must already know that the coins cover the price.
void NMenuManager::BuyMysteryCard(int price) {
  GameData::SetCoinsToSpend(GameData::CoinsToSpend() - price);
  PlayerData::SetCoins(GameData::CoinsToSpend());
  OweMysteryCard();  // its flush makes the payment durable too
  DisplayMenuMysteryCard();
}

void NMenuManager::DealOwedMysteryCard() {
  if (PlayerData::OwedMysteryCards() <= 0 || m_MenuMysteryCard == nullptr)
    return;
  // Set again here because after a restart only the saved count is left. The count itself is not
  // lowered, and one call opens one card screen however many are owed.
  m_MenuMysteryCard->DealingOwedCard = true;
  // One frame on, so the card screen has started up before it deals.
  DisplayMenuMysteryCard(true);
}

// The card is owed only if the video earned it. On false the same call still runs, and a frame
// later it shows the top menu again instead of a card.
void NMenuManager::DisplayMysteryCardMenu() {
  const engine::Handle<NMenuManager> self(this);
  if (ShowRewardVideo)
    ShowRewardVideo([self](bool shown) {
      NMenuManager* manager = self.Get();
      if (manager == nullptr)
        return;
      if (shown)
        manager->OweMysteryCard();  // watched for: kept until it is dealt
      manager->DisplayMenuMysteryCard(shown);
    });
}

void NMenuManager::OnResurrectionUsed() {
  Mission::AddProgressToMissions(MissionType::Revive, 1.0f);
  Achievements::AddProgressToAchievements(AchievementType::Resurrect, 1.0f);
}

void NMenuManager::OpenResurrectionWhiteBack() {
  engine::GameObject* back = ResurrectionWhiteBack.Get();
  if (back == nullptr)
    return;
  // Made active before the fade, which would otherwise run on an object that is not drawn.
  back->SetActive(true);
  TweenAlpha(back, 0.0f, 1.0f, 0.2f, nullptr);
}

void NMenuManager::CloseResurrectionWhiteBack() {
  engine::GameObject* back = ResurrectionWhiteBack.Get();
  if (back == nullptr)
    return;
  const engine::Handle<engine::GameObject> handle(back);
  // The back is switched off only when the fade has finished, so it stays visible on the way down.
  // The callback holds a handle because the object may be gone by then.
  TweenAlpha(back, 1.0f, 0.0f, 0.2f, [handle] {
    if (engine::GameObject* go = handle.Get())
      go->SetActive(false);
  });
}

// Returns without waiting for the fade; what must follow it belongs in onComplete. A null object
// drops the callback too, and the coroutine keeps a handle so that an object destroyed midway just
// ends the fade.
void NMenuManager::TweenAlpha(engine::GameObject* go, float startAlpha, float endAlpha, float time,
                              std::function<void()> onComplete) {
  if (go == nullptr)
    return;
  StartCoroutine(Fade(engine::Handle<engine::GameObject>(go), startAlpha, endAlpha, time,
                      std::move(onComplete)));
}
