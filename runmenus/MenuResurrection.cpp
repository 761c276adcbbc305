/*
 * Offers a dead player a way back into the run against a countdown, paid for with gems, a video
 * or, the first time, nothing. Show sets up the offer and PopIn starts one of two clocks after the
 * opening animation. The buttons do not revive anyone themselves: they set the revived flag, which
 * Update turns into ApplyRevive while the offer is still showing. If the time runs out or is
 * skipped, DecisionClock goes through BackButtonOnClick to the death menu instead. Both ways out
 * stop the running clocks.
 */
#include "runmenus/MenuResurrection.h"

#include <algorithm>
#include <string>

#include "foundation/logging/EditorDebug.h"
#include "foundation/services/InternetConnectionHandler.h"
#include "foundation/utility/TWUtility.h"
#include "menus/NMenuManager.h"
#include "menuservices/ads/Interstitials.h"
#include "menuservices/houseads/HouseAdActivator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/NumberText.h"
#include "run/audio/GameAudioController.h"
#include "run/player/GamePlayer.h"
#include "runmenus/MenuParts.h"
#include "services/analytics/FireBaseController.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"

// Shared by all instances; Show works it out again for each offer, and ButtonSaveMeOnClick charges
// this same number.
int MenuResurrection::resurrectionCost = 1;

using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

void LogRevive(const char* how) {
  if (FireBaseController* analytics = FireBaseController::Instance())
    analytics->LogEvent("Revive", how, "1");
}

}  // namespace

int MenuResurrection::CostForBoughtRevives(int bought) {
  // The price doubles with each revive: 0 bought cost 1 gem, 1 cost 2 and 3 cost 8. The clamp
  // keeps the shift in range, so a negative count costs 1 and large counts stop at the highest
  // price.
  return 1 << std::clamp(bought, 0, kMaxCostDoublings);
}

void MenuResurrection::Start() {
  using menu_parts::OnClick;
  OnClick(ButtonSaveMe, this, &MenuResurrection::ButtonSaveMeOnClick);
  OnClick(TapToSkip, this, &MenuResurrection::TapToSkipOnClick);
  OnClick(ButtonVideo, this, &MenuResurrection::ButtonVideoOnClick);
  OnClick(ButtonTutorial, this, &MenuResurrection::ButtonTutorialOnClick);
  // The scene's player continues or ends the run, unless the scene wired its own.
  if (!ResurrectPlayer)
    ResurrectPlayer = [] {
      // The player is looked up when the hook runs, not now, so one created after Start is still
      // found.
      if (GamePlayer* player = GamePlayer::m_GamePlayer)
        player->OnMenuResurrect();
    };
  if (!SendPlayerToDeathMenu)
    SendPlayerToDeathMenu = [] {
      if (GamePlayer* player = GamePlayer::m_GamePlayer)
        player->SendToDeathMenu();
    };
}

void MenuResurrection::Show() {
  IMenu::Show();
  // Every offer starts clean: nothing a former offer was told carries over.
  ++offer_;
  revived = false;
  canPlayAudio = true;
  const bool tutorialDone = PlayerData::CompletedTutorial();
  SetActive(TutorialButton, !tutorialDone);
  SetActive(CurrentGemsObject, true);
  SetActive(BackgroundSmall, true);
  SetActive(BackgroundLarge, false);
  SetActive(Countdown, true);
  if (tutorialDone) {
    // With a connection the video is offered, without one the gem price; the two are not shown
    // together.
    const bool online = InternetConnectionHandler::HasInternet();
    SetActive(VideoButton, online);
    SetActive(GemButton, !online);
  } else {
    SetActive(VideoButton, false);
    SetActive(GemButton, false);
  }
  GameAudioController::PlayGameOverTimer();
  resurrectionCost = CostForBoughtRevives(GameData::BoughtResurrectionsThisRun);
  SetText(GemsCostTextFront, engine::text::FormatGrouped(resurrectionCost));
  SetText(GemsCostTextBack, engine::text::FormatGrouped(resurrectionCost));
  m_Showing = true;
  SetText(CurrentGems, std::to_string(GameData::GemsToSpend));
  // Reset before the pop-in, so a skip tapped during the animation still counts when the clock
  // starts.
  timeInCountdown = 0.0f;
  StartCoroutine(PopIn(engine::Handle<MenuResurrection>(this)));
}

engine::Routine MenuResurrection::PopIn(engine::Handle<MenuResurrection> self) {
  MenuResurrection* menu = self.Get();
  menu->m_Animating = true;
  if (engine::GameObject* scale = menu->ScaleParent.Get()) {
    scale->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
    TWUtility::TweenScaleEaseInOut(scale, 0.3f, {1.0f, 1.0f, 1.0f});
  }
  co_await engine::WaitForSeconds{0.3f};
  menu = self.Get();
  if (menu == nullptr)
    co_return;
  if (PlayerData::CompletedTutorial()) {
    menu->StartCoroutine(DecisionClock(self));
  } else {
    // Marked as done once the free offer is up, so the next Show takes the video or gem path.
    PlayerData::SetCompletedTutorial(true);
    menu->StartCoroutine(TutorialClock(self));
  }
  menu->m_Animating = false;
}

void MenuResurrection::ClockFace() {
  timeInCountdown += engine::Time::deltaTime();
  // Runs from 1.01 down to 0.01 over the allowed time. Halfway it is 0.51, which puts the hand at
  // 93.6 degrees. A skip pushes it below zero, hence the max on the fill's width.
  Cutoff = 1.01f - timeInCountdown / TIME_ALLOWED;
  if (engine::GameObject* fill = CountdownFill.Get()) {
    engine::Vector3 scale = fill->transform().localScale();
    scale.x = std::max(0.0f, Cutoff) * CountdownFillWidth;
    fill->transform().SetLocalScale(scale);
  }
  if (engine::GameObject* hand = CountdownHand.Get())
    hand->transform().SetLocalEulerAngles({0.0f, 0.0f, Cutoff * 360.0f - 90.0f});
  // DecisionClock hides the panel while a dialog is open; this brings it back once the clock runs
  // again.
  SetActive(ScaleParent, true);
}

bool MenuResurrection::NotEnoughGemsShowing() const {
  const NMenuManager* manager = NMenuManager::Manager;
  return manager != nullptr && manager->m_MenuNotEnoughGems != nullptr &&
         manager->m_MenuNotEnoughGems->IsPanelShowing();
}

engine::Routine MenuResurrection::DecisionClock(engine::Handle<MenuResurrection> self) {
  bool soundStopped = false;
  for (;;) {
    MenuResurrection* menu = self.Get();
    if (menu == nullptr)
      co_return;
    // Tested before the dialogs, so time that is already used up ends the offer even with one
    // open.
    if (menu->timeInCountdown >= TIME_ALLOWED) {
      menu->BackButtonOnClick();
      co_return;
    }
    // ClockFace is not called in this branch, so the countdown stands still behind a dialog.
    if (menu->NotEnoughGemsShowing() || TWMsgBox::IsShowingDialog()) {
      GameAudioController::StopGameOverTimer();
      soundStopped = true;
      SetActive(menu->ScaleParent, false);
    } else {
      // The sound restarts once, and only if a dialog stopped it and the offer has not been closed
      // since.
      if (soundStopped && menu->IsPanelShowing() && menu->canPlayAudio) {
        GameAudioController::PlayGameOverTimer();
        soundStopped = false;
      }
      menu->ClockFace();
    }
    co_await engine::NextFrame{};
  }
}

// When the time is up this clock just stops. It does not decline, so the free offer stays on
// screen waiting for its button.
engine::Routine MenuResurrection::TutorialClock(engine::Handle<MenuResurrection> self) {
  for (;;) {
    MenuResurrection* menu = self.Get();
    if (menu == nullptr || menu->timeInCountdown >= TIME_ALLOWED)
      co_return;
    if (!menu->NotEnoughGemsShowing())
      menu->ClockFace();
    co_await engine::NextFrame{};
  }
}

void MenuResurrection::TapToSkipOnClick() {
  // Nothing is closed here; DecisionClock finds the time used up on its next step and declines the
  // offer.
  timeInCountdown += TIME_ALLOWED;
}

void MenuResurrection::ButtonSaveMeOnClick() {
  // The saved gems must cover the price too, so a stale in-memory balance never drives
  // the saved one below zero.
  if (GameData::GemsToSpend < resurrectionCost || PlayerData::Gems() < resurrectionCost)
    return;
  revived = true;
  LogRevive("Gems");
  PlayerData::SetGems(PlayerData::Gems() - resurrectionCost);
  // Copied back from the saved balance, so the two agree after the purchase even if they differed
  // before.
  GameData::GemsToSpend = PlayerData::Gems();
  GameData::BoughtResurrectionsThisRun = Saturating::Add(GameData::BoughtResurrectionsThisRun, 1);
  // The check is true only when the manager exists, so it can be used here without another test.
  if (NotEnoughGemsShowing())
    NMenuManager::Manager->HideNotEnoughGemsMenu();
}

void MenuResurrection::ButtonVideoOnClick() {
  GameData::BoughtResurrectionsThisRun = Saturating::Add(GameData::BoughtResurrectionsThisRun, 1);
  if (!NMenuManager::ShowRewardVideo)
    return;
  // The answer belongs to this offer: once it has gone (declined, skipped, backed out
  // of) or another has taken its place, the answer revives nothing.
  const engine::Handle<MenuResurrection> self(this);
  const int offer = offer_;
  NMenuManager::ShowRewardVideo([self, offer](bool watched) {
    MenuResurrection* menu = self.Get();
    // The number tells offers apart even though the same menu object is used again; the handle
    // alone would still be valid.
    if (menu != nullptr && menu->offer_ == offer)
      menu->ReviveVideo(watched);
  });
}

void MenuResurrection::ReviveVideo(bool revive) {
  if (!m_Showing) {
    TWUtils::EditorDebug::Log("MenuResurrection: a video answer after the offer went is ignored");
    return;
  }
  // A video that was not watched to the end sets false, and the offer stays open.
  revived = revive;
  LogRevive("Rewarded Video");
}

void MenuResurrection::ButtonTutorialOnClick() {
  StartCoroutine(TutorialRevive(engine::Handle<MenuResurrection>(this)));
}

engine::Routine MenuResurrection::TutorialRevive(engine::Handle<MenuResurrection> self) {
  // The revive waits until any open dialog has been closed, looking once per frame.
  while (TWMsgBox::IsShowingDialog())
    co_await engine::NextFrame{};
  if (MenuResurrection* menu = self.Get())
    menu->revived = true;
}

void MenuResurrection::VideoWatched(const std::string& zone) {
  if (zone.starts_with("ressurection"))
    GameData::WatchingVid = true;
}

void MenuResurrection::ResumeGame() {
  StartCoroutine(ResumeAtEndOfFrame());
}

engine::Routine MenuResurrection::ResumeAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ResumeGame();
}

void MenuResurrection::Update() {
  // The buttons and the video answer may set the flag at any moment; acting on it here gives them
  // one common path.
  if (m_Showing && revived)
    ApplyRevive();
}

void MenuResurrection::ApplyRevive() {
  // Must be set before the menu is popped, because Hide reads it to decide whether an advert
  // follows.
  PlayerData::SetRevived(true);
  m_Showing = false;
  revived = false;
  if (ResurrectPlayer)
    ResurrectPlayer();
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PopMenu();
  canPlayAudio = false;
  GameAudioController::StopGameOverTimer();
  // Ends the clock, which could otherwise run out later and send the revived player to the death
  // menu.
  StopAllCoroutines();
}

void MenuResurrection::BackButtonOnClick() {
  // Comes before PopMenu, so an advert routine started by Hide is not stopped along with the
  // clocks.
  StopAllCoroutines();
  m_Showing = false;
  canPlayAudio = false;
  GameAudioController::StopGameOverTimer();
  m_Animating = true;
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PopMenu();
  if (SendPlayerToDeathMenu)
    SendPlayerToDeathMenu();
  m_Animating = false;
}

void MenuResurrection::Hide() {
  // A revived player goes straight back to the run; an advert is tried only when the offer was not
  // taken.
  if (!PlayerData::Revived())
    StartCoroutine(AdvertStep());
  IMenu::Hide();
  canPlayAudio = false;
  GameAudioController::StopGameOverTimer();
}

engine::Routine MenuResurrection::AdvertStep() {
  using Adverts = TWPlugins::Ads::InterstitialController;
  static const std::string kPlacement = "DeathScreen";
  // The mark is set two frames before the advert is looked for. If none is loaded, a house advert
  // takes its place and the mark is cleared again.
  Adverts::SetTryingToShow(kPlacement, true);
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  GameData::JustShownAd = false;
  if (Adverts::IsLoaded(kPlacement)) {
    Adverts::Show(kPlacement);
  } else {
    TWPlugins::HouseAdActivator::Activate();
    Adverts::SetTryingToShow(kPlacement, false);
  }
}
