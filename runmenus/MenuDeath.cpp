/*
 * Runs the screen after a run: it counts up score, distance and coins, offers a video that pays
 * the run's coins several times over, and leads on to the menus. Show resets the labels and builds
 * the rider, then ShowAnimation either starts the Tally coroutine or writes the final values at
 * once. The flags in GameData tell a fresh run from a return to the screen. VideoShown pays out
 * and moves on to the buttons, and the play, home and characters buttons leave through LeaveThen.
 * Coroutines hold a handle to the menu, since it may be gone when they resume.
 */
#include "runmenus/MenuDeath.h"

#include <algorithm>
#include <string>

#include "foundation/utility/TWUtility.h"
#include "menus/MenuModels.h"
#include "menus/NMenuManager.h"
#include "menuservices/ads/Interstitials.h"
#include "menuservices/ads/RewardVideo.h"
#include "menuservices/consent/AdMobConsent.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/NumberText.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/powerups/HelmetController.h"
#include "runmenus/MenuParts.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"

using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

std::string Grouped(int value) {
  return engine::text::FormatGrouped(value);
}

// One frame's step of a count towards its total: at least one, about two thirds of a
// second for the whole of a large total.
int TallyStep(int total) {
  // Without the floor of one, a small total would truncate to a step of 0 and the loops in Tally
  // would never end.
  return std::max(1, static_cast<int>(static_cast<float>(total) * engine::Time::deltaTime() *
                                      MenuDeath::kTallySpeed));
}

}  // namespace

void MenuDeath::Start() {
  using menu_parts::OnClick;
  OnClick(PlayButton, this, &MenuDeath::PlayButtonOnClick);
  OnClick(HomeButton, this, &MenuDeath::HomeButtonOnClick);
  OnClick(CharactersButton, this, &MenuDeath::CharactersButton_OnClick);
  OnClick(MissionsButton, this, &MenuDeath::MissionTabOnClick);
  OnClick(ShopButton, this, &MenuDeath::ShopButtonOnClick);
  OnClick(ContinueButton, this, &MenuDeath::ContinueOnClick);
  OnClick(DoubleCoinButton, this, &MenuDeath::DoubleCoinOnClick);
  BindSkipButtons();
  SetActive(ComingSoon2, false);
  SetActive(BlackScreen, true);
}

// Start, Show and Hide switch the black screen on without asking about an advert. The next Update
// sets it by the interstitial's state, which is what takes it away again.
void MenuDeath::Update() {
  SetActive(BlackScreen, TWPlugins::Ads::InterstitialController::TryingToShow("DeathScreen"));
}

// timesContinued counts the runs since the last rewarded video, so holding out raises the offer: 2
// after one run, 3 after two and 5 from the third on. Right after a payout it is 0 until another
// run ends.
int MenuDeath::FindMultipler() const {
  if (timesContinued == 1)
    return 2;
  if (timesContinued == 2)
    return 3;
  if (timesContinued >= 3)
    return 5;
  return 0;
}

void MenuDeath::Show() {
  IMenu::Show();
  SetActive(BlackScreen, true);
  // JustRun is cleared here so that a run counts once however often the screen opens. A fresh run
  // leaves both holders as Hide set them, with the coin offer showing; a return goes straight to
  // the buttons.
  if (GameData::JustRun) {
    // A consent status learned during the run is acted on now, not at the next launch.
    TWPlugins::AdMobConsent::ShouldShowConsentForm();
    coinsPaid_ = 0;
    timesContinued = Saturating::Add(timesContinued, 1);
    GameData::JustRun = false;
  } else {
    SetActive(ButtonsHolder, true);
    SetActive(CoinsHolder, false);
  }
  // Cleared before use, so that opening the screen again does not add the same score to the
  // achievements twice.
  if (GameData::ScoreChanged) {
    GameData::ScoreChanged = false;
    Achievements::AddProgressToAchievements(AchievementType::ScorePoints, GameData::ScoreThisRun);
  }
  MakeRiderModel();
  // The zeros must be written before ShowAnimation, which may put the final values into these same
  // labels.
  SetText(ScoreValue, "0");
  SetText(CoinsValue, "0");
  SetText(DistanceValue, "0m");
  SetText(CoinsVideoValue, "0");
  ShowAnimation();
  if (engine::GameObject* rider = m_PlayerObject.Get())
    rider->transform().SetLocalScale({kRiderScale, kRiderScale, kRiderScale});
  UpdateMissionTabA();
  UpdateMissionTabB();
  UpdateMissionTabC();
  SetText(Multiplier, "x" + std::to_string(FindMultipler()));
  PlayerData::SetRevived(false);
}

void MenuDeath::MakeRiderModel() {
  MenuModels::Drop(m_PlayerObject);  // the wing set rides on it and goes with it
  m_PlayerBikeObject = {};
  if (CharacterBikeManager == nullptr)
    CharacterBikeManager = KVRCharaceBikeManager::Instance();
  if (CharacterBikeManager != nullptr)
    CharacterBikeManager->ClearCharacters();
  engine::Transform* parent = nullptr;
  // The stage is preferred as the parent and CharacterHolder is the fallback. With neither, no
  // rider is made and m_PlayerObject stays empty, which Show allows for.
  if (MenuModelStage* stage = ModelStage.Get())
    parent = stage->Models();
  else if (engine::GameObject* holder = CharacterHolder.Get())
    parent = &holder->transform();
  if (parent == nullptr)
    return;
  engine::GameObject* rider = MenuModels::MakeCar(GameData::CharacterUsedOnRun, parent);
  if (rider == nullptr)
    return;
  m_PlayerObject = rider;
  if (auto* helmet = rider->GetComponent<HelmetControllerFootballer>())
    helmet->HideOptionalItem();
  m_PlayerBikeObject = MenuModels::MakeBike(GameData::BikeUsedOnRun, &rider->transform());
  rider->transform().SetLocalRotation(engine::Quaternion::identity());
  MenuModels::MoveToLayer(rider->transform(), MenuModels::kBikeLayer);
  if (MenuModelStage* stage = ModelStage.Get())
    stage->Place();
}

void MenuDeath::Reset() {
  if (engine::ScrollArea2D* area = ScoreScroll.Get())
    area->SetValue(0.0f, false);
}

void MenuDeath::ResetWeekly() {
  if (engine::ScrollArea2D* area = WeeklyScoreScroll.Get())
    area->SetValue(0.0f, false);
}

void MenuDeath::ShowAnimation() {
  if (engine::GameObject* panel = ButtonPanel.Get()) {
    const float z = panel->transform().localPosition().z;
    panel->transform().SetLocalPosition({0.0f, static_cast<float>(Button_Panel_Y_Offset), z});
    TWUtility::TweenPositionEaseInOut(panel, kSlideTime, {0.0f, 0.0f, z});
  }
  // Tally sets this flag only at its very end, so a count that was cut short starts again from
  // zero at the next opening.
  if (!GameData::HasSeenDeathScreenThisRun) {
    StartCoroutine(Tally(engine::Handle<MenuDeath>(this)));
    return;
  }
  WriteFinalValues();
  const bool videoReady = TWPlugins::Ads::RewardVideo::IsLoaded();
  if (videoReady)
    SetText(CoinsVideoValue,
            Grouped(Saturating::Multiply(GameData::CoinsCollectedOnRun, FindMultipler())));
  if (engine::ui::ButtonEventHandler* button = DoubleCoinButton.Get())
    button->gameObject().SetActive(videoReady);
}

void MenuDeath::WriteFinalValues() {
  SetText(ScoreValue, Grouped(Saturating::ToInt(GameData::ScoreThisRun)));
  SetText(DistanceValue, Grouped(GameData::DistanceThisRun) + "m");
  SetText(CoinsValue, Grouped(CoinsLine(GameData::CoinsCollectedOnRun)));
}

// Once a video has paid, its amount wins over the running count. A tally still in progress
// therefore cannot replace a payout of 360 with a smaller number.
int MenuDeath::CoinsLine(int counted) const {
  return coinsPaid_ > 0 ? coinsPaid_ : counted;
}

// The menu is looked up again in each frame, and without one the count runs on but writes nothing.
// Each total is copied when its part begins, so a later change to GameData does not move the
// target of a loop under way.
engine::Routine MenuDeath::Tally(engine::Handle<MenuDeath> self) {
  const int score = Saturating::ToInt(GameData::ScoreThisRun);
  GameAudioController::StopScoreTally();
  GameAudioController::PlayScoreTally();
  for (int shown = 0; shown < score;) {
    shown = Saturating::Add(shown, TallyStep(score));
    // Catches an overshoot and also the last single point: with a score of 100, a count of 99 or
    // more becomes 100 and ends the loop.
    if (shown > score - 2)
      shown = score;
    if (MenuDeath* menu = self.Get())
      SetText(menu->ScoreValue, Grouped(shown));
    co_await engine::NextFrame{};
  }
  GameAudioController::StopScoreTally();
  if (GameData::HitHighscore) {
    GameAudioController::PlayHighScore();
    // Only frames of a running game count towards the pause after a best score.
    for (float waited = 0.0f; waited < 0.6f;) {
      if (GameData::GameState != GameState::Pause)
        waited += engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
  } else {
    GameAudioController::PlayScoreTallyEnd();
  }

  const int distance = GameData::DistanceThisRun;
  GameAudioController::StopScoreTally();
  GameAudioController::PlayScoreTally();
  for (int shown = 0; shown < distance;) {
    shown = std::min(distance, Saturating::Add(shown, TallyStep(distance)));
    if (MenuDeath* menu = self.Get())
      SetText(menu->DistanceValue, Grouped(shown) + "m");
    co_await engine::NextFrame{};
  }

  GameAudioController::PlayScoreTallyEnd();
  GameAudioController::StopScoreTally();
  GameAudioController::PlayScoreTally();
  const int coins = GameData::CoinsCollectedOnRun;
  // A run without coins skips this loop, and both coin labels keep the "0" from Show. The video
  // amount is not counted up; it stands in full from the first step.
  for (int shown = 0; shown < coins;) {
    shown = std::min(coins, Saturating::Add(shown, TallyStep(coins)));
    if (MenuDeath* menu = self.Get()) {
      SetText(menu->CoinsValue, Grouped(menu->CoinsLine(shown)));
      SetText(menu->ScoreValue, Grouped(score));
      SetText(menu->CoinsVideoValue, Grouped(Saturating::Multiply(coins, menu->FindMultipler())));
    }
    co_await engine::NextFrame{};
  }
  GameAudioController::StopScoreTally();
  GameAudioController::PlayScoreTallyEnd();
  GameData::HasSeenDeathScreenThisRun = true;
}

void MenuDeath::Hide() {
  IMenu::Hide();
  // The holders are left as the next run needs them, because Show does not set them for a fresh
  // run.
  SetActive(ButtonsHolder, false);
  SetActive(BlackScreen, true);
  SetActive(CoinsHolder, true);
  // Both the offer and the payout are worked out from this number, so neither can be made for this
  // run once the screen is hidden.
  GameData::CoinsCollectedOnRun = 0;
}

// ---- the multiplier video ----

void MenuDeath::DoubleCoinOnClick() {
  menu_parts::ShowRewardVideoTo(this, &MenuDeath::VideoShown);
}

void MenuDeath::VideoShown(bool watched) {
  if (watched) {
    // The factor has to be read before timesContinued is reset below, or it would be 0. After two
    // runs without a video, 120 coins are added three times, so 360 are paid.
    const int factor = FindMultipler();
    const int coins = GameData::CoinsCollectedOnRun;
    // Adding step by step with saturation holds a nearly full balance at its limit instead of
    // letting it overflow.
    for (int i = 0; i < factor; ++i)
      GameData::SetCoinsToSpend(Saturating::Add(GameData::CoinsToSpend(), coins));
    PlayerData::SetCoins(GameData::CoinsToSpend());
    // The reward was watched for: it is durable at once.
    PlayerData::SaveAll();
    timesContinued = 0;
    const int paid = Saturating::Multiply(factor, coins);
    // The tally's coins line shows what the run paid in the end.
    coinsPaid_ = paid;
    SetText(CoinsValue, Grouped(CoinsLine(coins)));
    TWMsgBox::Show("Reward ", "You earned " + std::to_string(paid) + " Coin(s)!", TWMsgBoxType::OK,
                   [](TWMsgBoxResponse) {});
  }
  // Watched or not, the screen goes on to the buttons one frame later.
  StartCoroutine(ContinueNextFrame(engine::Handle<MenuDeath>(this)));
}

engine::Routine MenuDeath::ContinueNextFrame(engine::Handle<MenuDeath> self) {
  co_await engine::NextFrame{};
  if (MenuDeath* menu = self.Get())
    menu->ContinueOnClick();
}

void MenuDeath::ContinueOnClick() {
  SetActive(ButtonsHolder, true);
  SetActive(CoinsHolder, false);
}

void MenuDeath::CoinsOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
}

// ---- navigation ----

void MenuDeath::PlayButtonOnClick() {
  // A press during the slide out is ignored, as it would start a second LeaveThen and end the game
  // twice.
  if (m_Animating)
    return;
  if (GameAudioController* audio = GameAudioController::Instance;
      audio != nullptr && AudioManager::Manager != nullptr)
    AudioManager::Manager->PlaySound(audio->MenuBongoTry);
  StartCoroutine(LeaveThen(engine::Handle<MenuDeath>(this), Leave::Play));
}

void MenuDeath::HomeButtonOnClick() {
  if (m_Animating)
    return;
  TWPlugins::Ads::InterstitialController::Show("MainMenu");
  StartCoroutine(LeaveThen(engine::Handle<MenuDeath>(this), Leave::Home));
}

void MenuDeath::CharactersButton_OnClick() {
  if (m_Animating)
    return;
  StartCoroutine(LeaveThen(engine::Handle<MenuDeath>(this), Leave::Characters));
}

// The handle is used unchecked up to the wait because each caller passes itself. After the wait
// the menu may be gone and is looked up again.
engine::Routine MenuDeath::LeaveThen(engine::Handle<MenuDeath> self, Leave action) {
  MenuDeath* menu = self.Get();
  menu->m_Animating = true;
  if (engine::GameObject* panel = menu->ButtonPanel.Get()) {
    const float z = panel->transform().localPosition().z;
    TWUtility::TweenPositionEaseInOut(panel, kSlideTime,
                                      {0.0f, static_cast<float>(menu->Button_Panel_Y_Offset), z});
  }
  co_await engine::WaitForSeconds{kSlideTime};
  menu = self.Get();
  if (menu == nullptr)
    co_return;
  // Cleared before the manager is checked, so that the buttons work again even when there is no
  // manager to leave through.
  menu->m_Animating = false;
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr)
    co_return;
  manager->EndGame();
  // Home ends at the menu below this one. Play and Characters share the rest and differ only in
  // the sound made by the play button.
  if (action == Leave::Home) {
    manager->PopMenu();
    co_return;
  }
  // Play and Characters alike take this screen off the stack before the car select
  // opens over the main menu.
  manager->PopMenu(false);
  manager->DisplayCharacterSelect();
}

void MenuDeath::ShopButtonOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->DisplayShopMenu();
}

// Pages are compared by address, so the argument must be one of the three members themselves. A
// copy of a handle would match none and hide every page.
void MenuDeath::ShowTab(const engine::Handle<engine::GameObject>& tab) {
  for (const auto* page : {&MissionsTab, &LocalLeaderboardsTab, &LeaderboardsTab})
    SetActive(*page, page == &tab);
}

void MenuDeath::MissionTabOnClick() {
  ShowTab(MissionsTab);
}

void MenuDeath::LeaderboardsTabOnClick() {
  ShowTab(LeaderboardsTab);
}

void MenuDeath::LocalLeaderboardsTabOnClick() {
  ShowTab(LocalLeaderboardsTab);
}
