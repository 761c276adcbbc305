// The heads-up display's life cycle, score, coins, multiplier, pause button and
// notifications.
#include "runmenus/MenuPlay.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "menus/NMenuManager.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"
#include "platform/display/SpriteLibrary.h"
#include "platform/text/NumberText.h"
#include "platform/ui/Tween.h"
#include "run/player/GamePlayer.h"
#include "runmenus/DailyWordShown.h"
#include "runmenus/MenuParts.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

using menu_parts::IsActive;
using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

const bool kRegistered = engine::StaticState::Register(&MenuPlay::PowerupFill::ResetStatics);

}  // namespace

// ---- the score bars ----

void MenuPlay::ScalingScoreBar::ScaleIt() {
  engine::Sprite2D* centre = BarCenter.Get();
  const engine::TextMesh2D* score = Score.Get();
  if (centre == nullptr || score == nullptr)
    return;
  const auto n = static_cast<float>(score->text().size());
  engine::Transform& t = centre->transform();
  const engine::Vector3 scale = t.localScale();
  t.SetLocalScale({n + 1.66f, scale.y, scale.z});
  // The window draws sprites centred on their place, so the centre piece widens both ways
  // around its number and each end goes to its edge.
  const std::optional<engine::Sprite> sprite =
      engine::display::SpriteLibrary::Find(centre->spriteName());
  const float pixels = sprite.has_value() ? sprite->rect.width : 1.0f;
  const float halfExtent = 0.5f * pixels * std::abs(t.lossyScale().x);
  const float x = t.position().x;
  for (const auto& [end, side] : {std::pair{BarLeft, -1.0f}, std::pair{BarRight, 1.0f}}) {
    if (engine::Sprite2D* piece = end.Get()) {
      engine::Vector3 at = piece->transform().position();
      at.x = x + side * halfExtent;
      piece->transform().SetPosition(at);
    }
  }
}

// ---- life cycle ----

void MenuPlay::Start() {
  const engine::Handle<MenuPlay> self(this);
  if (engine::ui::ButtonEventHandler* pause = PauseButton.Get())
    pause->onTouchUpInside += [self](auto*, const auto&) {
      if (MenuPlay* hud = self.Get())
        hud->PauseButtonOnClick();
    };
  if (engine::ui::ButtonEventHandler* boost = BoostButton.Get())
    boost->onTouchUpInside += [self](auto*, const auto&) {
      if (MenuPlay* hud = self.Get())
        hud->BoostButtonOnClick();
    };
  m_PlayerObject = GamePlayer::m_GamePlayer;
  for (PowerupFill& slot : PowerupFills)
    slot.SetUp();
  // Only a slot not running starts, so no more run at once than the display holds: a
  // power-up taken mid-run then finds room in the list.
  PowerupFill::ActivePowerups.reserve(PowerupFills.size());
}

void MenuPlay::OnDestroy() {
  // The slots go with the display; the run's list of them must not outlive it.
  auto& active = PowerupFill::ActivePowerups;
  for (PowerupFill& slot : PowerupFills)
    active.erase(std::remove(active.begin(), active.end(), &slot), active.end());
  PowerupFill::NumberActive = static_cast<int>(active.size());
}

void MenuPlay::Update() {
  const float dt = engine::Time::deltaTime();
  for (PowerupFill& slot : PowerupFills)
    slot.Step(dt);
  ScalingScore.ScaleIt();
  CoinScore.ScaleIt();
  SetText(ScoreText, engine::text::FormatGrouped(std::llround(GameData::ScoreThisRun)));
  // A message box that comes up during play pauses the run.
  if (TWMsgBox::IsShowingDialog())
    PauseButtonOnClick();
  Tutorial();
}

void MenuPlay::Show() {
  IMenu::Show();
  // A drop-down still running would go on with the queue emptied under it.
  if (dropDown_.IsRunning())
    StopCoroutine(dropDown_);
  if (engine::GameObject* panel = NotificationObject.Get()) {
    engine::ui::Tween::StopAll(*panel);
    panel->transform().SetLocalPosition(OrigNotificationPos);
  }
  notificationQueue.clear();
  currentlyShowingNotification = false;

  HideHillTutorial();
  SetActive(TiltGliderCenter, false);
  SetActive(TiltGliderSide, false);

  UpdateCoinDisplay();
  UpdateGliderDisplay(PlayerState::Running, 0.0f);
  HideGliderMeter();
  UpdateMultiplier();

  if (GameData::GameState == GameState::Playing) {
    if (GameData::DistanceThisRun < 20) {
      ShowPowerups();
    } else {
      ShowPause();
      SetActive(BoostButton, false);
    }
    if (!PlayerData::CompletedTutorial()) {
      SetActive(Powerup1.PowerupButtonObject, false);
      SetActive(Powerup2.PowerupButtonObject, false);
      SetActive(BoostButton, false);
    }
  }
  SetActive(ResumeLabel, false);
  SetActive(ResumeCountdownLabel, false);
}

void MenuPlay::Hide() {
  IMenu::Hide();
}

void MenuPlay::OnBackButtonPressed() {
  PauseButtonOnClick();
}

// ---- score, coins, pause ----

bool MenuPlay::CanPause() const {
  const GamePlayer* player = m_PlayerObject.Get();
  return GameData::GameState == GameState::Playing &&
         (player == nullptr || player->currentPlayerState != PlayerState::Dead);
}

void MenuPlay::PauseButtonOnClick() {
  if (!CanPause())
    return;
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->DisplayPauseMenu();
  SetActive(BoostButton, false);
}

void MenuPlay::UpdateCoinDisplay() {
  SetText(CoinText, engine::text::FormatGrouped(GameData::CoinsCollectedOnRun));
}

void MenuPlay::UpdateMultiplier() {
  SetText(ScoreMultiplierText, "x" + std::to_string(GameData::ScoreMultiplier()));
}

void MenuPlay::HidePauseButton() {
  SetActive(PauseButton, false);
}

// ---- notifications ----

void MenuPlay::ShowNotification(const std::string& title, const std::string& description) {
  notificationQueue.push_back({title, description, "", ""});
  if (!currentlyShowingNotification)
    StartNotificationDropDown();
}

void MenuPlay::DisplayLetterNotification() {
  notificationQueue.push_back({"", "", menu_parts::Upper(DailyWordShown::Word()),
                               menu_parts::Upper(DailyWordShown::Progress())});
  if (!currentlyShowingNotification)
    StartNotificationDropDown();
}

void MenuPlay::StartNotificationDropDown() {
  // Set before the first wait so that a second entry in the same frame only queues.
  currentlyShowingNotification = true;
  dropDown_ = StartCoroutine(DropDown(engine::Handle<MenuPlay>(this)));
}

engine::Routine MenuPlay::DropDown(engine::Handle<MenuPlay> self) {
  for (;;) {
    MenuPlay* hud = self.Get();
    if (hud == nullptr)
      co_return;
    if (hud->notificationQueue.empty()) {
      hud->currentlyShowingNotification = false;
      co_return;
    }
    hud->currentlyShowingNotification = true;
    const Notification next = hud->notificationQueue.front();
    hud->notificationQueue.pop_front();
    SetText(hud->NotificationTitle, next.Title);
    SetText(hud->WordBlack, next.WordOfTheDayBlack);
    SetText(hud->WordWhite, next.WordOfTheDayWhite);
    menu_parts::PlaceLettersOverWord(hud->WordBlack, hud->WordWhite);
    if (engine::GameObject* panel = hud->NotificationObject.Get())
      engine::ui::Tween::LocalPosition(*panel, hud->NotificationDropDownPos, 0.4f);
    // The drop, then three seconds on screen.
    co_await engine::WaitForSeconds{0.4f + 3.0f};

    hud = self.Get();
    if (hud == nullptr)
      co_return;
    if (engine::GameObject* panel = hud->NotificationObject.Get())
      engine::ui::Tween::LocalPosition(*panel, hud->OrigNotificationPos, 0.4f);
    co_await engine::WaitForSeconds{0.8f};
  }
}
