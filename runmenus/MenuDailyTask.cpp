/*
 * Fills the daily task screen and slides it in and out. Show first lets the manager check for a
 * word reset, then writes the streak panels, the prize and the word, and starts the slide. While
 * the screen is up, Update keeps the countdown to midnight. The back and missions buttons pass
 * their menu change to the slide out as a follow-up step instead of making it themselves.
 */
#include "runmenus/MenuDailyTask.h"

#include <algorithm>
#include <cstdlib>

#include "menus/NMenuManager.h"
#include "platform/core/WallClock.h"
#include "run/camera/CutsceneCameraTransform.h"
#include "run/csVellDash.h"
#include "run/daily/DailyTaskManager.h"
#include "runmenus/MenuParts.h"
#include "shared/progress/PlayerData.h"

using menu_parts::SetActive;
using menu_parts::SetText;

namespace {

std::string TwoDigits(int value) {
  const std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

// The prize of a streak day, when the table has that day.
const int* RewardAt(int pos) {
  if (pos < 0 || pos >= static_cast<int>(PlayerData::DailyRewards.size()))
    return nullptr;
  return &PlayerData::DailyRewards[static_cast<std::size_t>(pos)];
}

}  // namespace

std::string MenuDailyTask::CountdownText(engine::TimeSpan remaining) {
  return TwoDigits(remaining.Hours()) + ":" + TwoDigits(remaining.Minutes()) + ":" +
         TwoDigits(remaining.Seconds());
}

// The sign of a reward picks its currency: -5 reads "5 GEMS" and 100 reads "100 COINS". Days count
// from 0, so with two days done the panels 0 and 1 get a tick and panel 2 does not.
void MenuDailyTask::TaskPanel::UpdateInfo(int pos, int daysDone) {
  const int* reward = RewardAt(pos);
  if (reward == nullptr)
    return;
  SetText(Prize, std::to_string(std::abs(*reward)) + (*reward < 0 ? " GEMS" : " COINS"));
  SetActive(CompleteTick, pos < daysDone);
}

void MenuDailyTask::Start() {
  using menu_parts::OnClick;
  OnClick(BackButton, this, &MenuDailyTask::BackButtonOnClick);
  OnClick(MissionsButton, this, &MenuDailyTask::MissionsButtonOnClick);
  for (const auto* part :
       {&BackButtonObject, &MissionsObject, &DailyTaskObject, &AchievementsObject})
    slide_.Add(*part, -1.0f);
  slide_.Add(PanelObject, 1.0f);
  UpdatePanels();
  OnClick(Achievements, this, &MenuDailyTask::AchievementsButtonOnClick);
}

void MenuDailyTask::UpdatePanels() {
  const DailyTaskManager* daily = DailyTaskManager::Manager;
  const int daysDone = daily != nullptr ? daily->GetDaysCompleted2() : 0;
  // Panels beyond the end of the prize table are not touched and keep what the scene gave them.
  const std::size_t count = std::min(TaskPanels.size(), PlayerData::DailyRewards.size());
  for (std::size_t pos = 0; pos < count; ++pos)
    TaskPanels[pos].UpdateInfo(static_cast<int>(pos), daysDone);
}

void MenuDailyTask::Show() {
  IMenu::Show();
  DailyTaskManager* daily = DailyTaskManager::Manager;
  // This comes before everything that reads the manager, so that the prize, the ticks and the word
  // all show the state after the check.
  if (daily != nullptr)
    daily->CheckForWordReset();
  UpdatePanels();
  // A day outside the table leaves the prize text and both icons as they were.
  if (const int* reward = RewardAt(daily != nullptr ? daily->GetDaysCompleted() : 0)) {
    SetText(Prize, "WIN " + std::to_string(std::abs(*reward)));
    SetActive(PrizeCoin, *reward >= 0);
    SetActive(PrizeGem, *reward < 0);
  }
  const bool available = DailyTaskManager::WordAvailable();
  SetActive(DayCompleteHolder, !available);
  SetActive(WODHolder, available);
  StartCoroutine(MenuSlide::Run<MenuDailyTask>(
      engine::Handle<MenuDailyTask>(this), &MenuDailyTask::slide_, &MenuDailyTask::AnimatingMenu,
      YOffscreenOffset, true, nullptr));
  PlayerData::SetShowingNewDailyMissionTag(false);
  PositionWOD();
}

void MenuDailyTask::PositionWOD() {
  const DailyTaskManager* daily = DailyTaskManager::Manager;
  if (daily == nullptr)
    return;
  SetText(WODOutline, menu_parts::Upper(daily->GetCurrentWord()));
  SetText(WOD, menu_parts::Upper(daily->GetCurrentProgress()));
  // The window centres a text on its place, so the collected letters move left by what
  // they lack of the word to start where it starts.
  menu_parts::PlaceLettersOverWord(WODOutline, WOD);
}

void MenuDailyTask::Update() {
  const engine::DateTime now = engine::WallClock::Now();
  // The start of tomorrow less the present time: at 21:30:15 the label reads 02:29:45.
  const engine::TimeSpan remaining = now.Date().AddDays(1) - now;
  // Update runs every frame, but the text is rebuilt only when the seconds change. The starting
  // value of -1 matches no second, so the first frame writes the label.
  if (remaining.Seconds() == m_PreviousSecond)
    return;
  m_PreviousSecond = remaining.Seconds();
  SetText(TimeRemainingLabel, CountdownText(remaining));
}

void MenuDailyTask::StartCameraTransition() {
  if (csVellDash* run = csVellDash::Instance())
    run->ApplyCameraTransform(CutsceneCameraTransform::KDV2_MISSIONS, 0.5f);
}

// The slide gets a handle and member pointers rather than a plain pointer to this menu. The
// follow-up step receives the menu as an argument for the same reason and need not capture it.
void MenuDailyTask::SlideOutThen(std::function<void(MenuDailyTask&)> then) {
  StartCoroutine(MenuSlide::Run<MenuDailyTask>(
      engine::Handle<MenuDailyTask>(this), &MenuDailyTask::slide_, &MenuDailyTask::AnimatingMenu,
      YOffscreenOffset, false, std::move(then)));
}

void MenuDailyTask::BackButtonOnClick() {
  if (AnimatingMenu)
    return;
  SlideOutThen([](MenuDailyTask&) {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->PopMenu();
  });
}

void MenuDailyTask::MissionsButtonOnClick() {
  if (AnimatingMenu)
    return;
  // This screen is popped before the missions menu is shown, so the new menu takes its place on
  // the stack instead of lying above it.
  SlideOutThen([](MenuDailyTask&) {
    if (NMenuManager* manager = NMenuManager::Manager) {
      manager->PopMenu();
      manager->DisplayMissionsMenu();
    }
  });
}
