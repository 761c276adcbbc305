/*
 * Shows the missions around a run's end and replaces the finished ones. Show clears old fills,
 * refreshes the three tabs and slides the screen in; the refresh notes which missions are
 * finished, advances the mission set, then starts one delayed completion animation and one star
 * fill for each finished tab. Leaving waits for the slide out before the manager is called.
 * MissionsAnimating is shared by both slides and blocks the continue, coin and gem buttons
 * meanwhile.
 */
#include "runmenus/MenuMissionsComplete.h"

#include <array>

#include "menus/NMenuManager.h"
#include "run/csVellDash.h"
#include "runmenus/MenuParts.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

namespace {

// An empty slot counts as unfinished, so it gets neither an animation nor a fill. Reaching the
// goal exactly is enough: progress 10 of goal 10 is finished.
bool Finished(const Mission* mission) {
  return mission != nullptr && mission->Progress() >= static_cast<float>(mission->Goal());
}

}  // namespace

void MenuMissionsComplete::Start() {
  slide_.Add(ContinueObject, -1.0f);
  slide_.Add(PanelObject, 1.0f);
  using menu_parts::OnClick;
  OnClick(ContinueButton, this, &MenuMissionsComplete::OnBackButtonPressed);
  OnClick(Coins, this, &MenuMissionsComplete::CoinsOnClick);
  OnClick(Gems, this, &MenuMissionsComplete::GemsOnClick);
  BindSkipButtons();
}

void MenuMissionsComplete::SetBarExternal() {
  ++BarSetCount;
  SetMultiplierText(Mission::CurrentRank);
  SetBarFromMissions();
}

void MenuMissionsComplete::Show() {
  IMenu::Show();
  // Old fills are dropped before UpdateAllMissionTabs, which requests new ones; clearing later
  // would throw those away.
  ClearFills();
  slide_.PlaceOff(YOffscreenOffset);
  UpdateAllMissionTabs();
  StartCoroutine(MenuSlide::Run<MenuMissionsComplete>(
      engine::Handle<MenuMissionsComplete>(this), &MenuMissionsComplete::slide_,
      &MenuMissionsComplete::MissionsAnimating, YOffscreenOffset, true, nullptr));
}

void MenuMissionsComplete::UpdateAllMissionTabs() {
  std::array<bool, 3> finished{};
  for (int abc = 0; abc < 3; ++abc) {
    Mission* mission = Mission::MissionAt(SlotIndex(abc));
    MissionTabs[static_cast<std::size_t>(abc)].UpdateWithMission(mission, true);
    // The result is stored now because UpdateCurrentMissionSet may change what the slot holds; the
    // second loop looks the slot up again to get the mission to slide in.
    finished[static_cast<std::size_t>(abc)] = Finished(mission);
  }
  Mission::UpdateCurrentMissionSet();
  // The finished tabs take their next missions in turn: the first after half a second,
  // each later one 0.3 s after the one before.
  float delay = 0.5f;
  for (int abc = 0; abc < 3; ++abc) {
    if (!finished[static_cast<std::size_t>(abc)])
      continue;
    // The run's object hosts the wait when there is one, and this screen is only the fallback.
    engine::Component& host = csVellDash::Instance() != nullptr
                                  ? static_cast<engine::Component&>(*csVellDash::Instance())
                                  : *this;
    host.StartCoroutine(SlideIn(abc, Mission::MissionAt(SlotIndex(abc)), delay));
    RequestFill(0, Mission::StarsInRank, Mission::CurrentRank);
    // With tabs 0 and 2 finished, tab 0 starts at 0.5 s and tab 2 at 0.8 s; the skipped tab adds
    // no delay.
    delay += 0.3f;
  }
  Mission::M_IsRankDirty = true;
  PlayerData::SaveAll();
}

engine::Routine MenuMissionsComplete::SlideIn(int tab, Mission* mission, float waitTime) {
  return SlideInRoutine(engine::Handle<MenuMissionsComplete>(this), tab, mission, waitTime);
}

engine::Routine MenuMissionsComplete::SlideInRoutine(engine::Handle<MenuMissionsComplete> self,
                                                     int tab, Mission* mission, float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  // The screen may be gone after the wait, as the routine can run on another host, so the handle
  // is resolved only now.
  if (MenuMissionsComplete* menu = self.Get())
    menu->MissionTabs[static_cast<std::size_t>(tab)].AnimateComplete(mission);
}

void MenuMissionsComplete::SlideOutThen(std::function<void(MenuMissionsComplete&)> then) {
  StartCoroutine(MenuSlide::Run<MenuMissionsComplete>(
      engine::Handle<MenuMissionsComplete>(this), &MenuMissionsComplete::slide_,
      &MenuMissionsComplete::MissionsAnimating, YOffscreenOffset, false, std::move(then)));
}

void MenuMissionsComplete::OnBackButtonPressed() {
  if (MissionsAnimating)
    return;
  // The end-of-run screen is asked for once the slide out is over; the guard above keeps a second
  // press from asking twice.
  SlideOutThen([](MenuMissionsComplete&) {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->OnDeathMenuShow(false);
  });
}

void MenuMissionsComplete::CoinsOnClick() {
  if (MissionsAnimating)
    return;
  // Unlike the missions screen, this one slides out first and asks for the video afterwards.
  SlideOutThen([](MenuMissionsComplete&) {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
  });
}

void MenuMissionsComplete::GemsOnClick() {
  if (MissionsAnimating)
    return;
  SlideOutThen([](MenuMissionsComplete&) {
    if (NMenuManager* manager = NMenuManager::Manager)
      manager->ShowCoinGemsRewardVideo(NMenuManager::gem);
  });
}

void MenuMissionsComplete::AfterSkipPaid(Mission& mission) {
  NoteSkipPaid(mission);
}
