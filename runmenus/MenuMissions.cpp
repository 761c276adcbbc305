/*
 * Runs a missions screen whose parts slide in and out. Start registers the sliding parts and binds
 * the buttons; Show places those parts off screen, refreshes tabs, multiplier and star bar, and
 * starts the slide in. Leaving runs the same slide outwards, with the menu change passed along as
 * its continuation. Both slides share slide_ and MissionsAnimating, and the back and daily buttons
 * do nothing while that flag is set.
 */
#include "runmenus/MenuMissions.h"

#include "menus/NMenuManager.h"
#include "runmenus/MenuParts.h"
#include "shared/progress/Mission.h"

void MenuMissions::Start() {
  for (const auto* part : {&BackObject, &MissionsObject, &DailyTaskObject, &AchievementsObject})
    slide_.Add(*part, -1.0f);
  // The panel gets the opposite sign to the four parts above, and both slides share the one
  // YOffscreenOffset.
  slide_.Add(PanelObject, 1.0f);
  BindSkipButtons();
  using menu_parts::OnClick;
  OnClick(Back, this, &MenuMissions::BackButtonOnClick);
  OnClick(DailyTask, this, &MenuMissions::DailyTaskButtonOnClick);
  OnClick(Coins, this, &MenuMissions::CoinsOnClick);
  OnClick(Gems, this, &MenuMissions::GemsOnClick);
}

void MenuMissions::Show() {
  IMenu::Show();
  ClearFills();
  slide_.PlaceOff(YOffscreenOffset);
  UpdateAllMissionTabs();
  SetMultiplierText(Mission::CurrentRank);
  StartCoroutine(MenuSlide::Run<MenuMissions>(
      engine::Handle<MenuMissions>(this), &MenuMissions::slide_, &MenuMissions::MissionsAnimating,
      YOffscreenOffset, true, nullptr));
  SetBarFromMissions();
}

void MenuMissions::UpdateAllMissionTabs() {
  UpdateMissionTabA();
  UpdateMissionTabB();
  UpdateMissionTabC();
}

void MenuMissions::SlideOutThen(std::function<void(MenuMissions&)> then) {
  StartCoroutine(MenuSlide::Run<MenuMissions>(
      engine::Handle<MenuMissions>(this), &MenuMissions::slide_, &MenuMissions::MissionsAnimating,
      YOffscreenOffset, false, std::move(then)));
}

void MenuMissions::BackButtonOnClick() {
  if (MissionsAnimating)
    return;
  SlideOutThen([](MenuMissions&) {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->PopMenu();
  });
}

void MenuMissions::DailyTaskButtonOnClick() {
  if (MissionsAnimating)
    return;
  SlideOutThen([](MenuMissions&) {
    if (NMenuManager* manager = NMenuManager::Manager) {
      // This screen leaves the stack before the daily one opens, so closing that one does not lead
      // back here.
      manager->PopMenu();
      manager->DisplayDailyTaskMenu();
    }
  });
}

void MenuMissions::CoinsOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
}

void MenuMissions::GemsOnClick() {
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->ShowCoinGemsRewardVideo(NMenuManager::gem);
}

void MenuMissions::AfterSkipPaid(Mission& mission) {
  // Only the balances are redrawn here; the star bar is left to AfterSkipCompleted, which calls
  // FillForSkip.
  UpdateCoinGem();
  NoteSkipPaid(mission);
}
