/*
 * Carries a mission skip from the button tap to the settled slot. The tap is turned into the
 * slot's mission, a yes/no question names the price, and the answer either offers a coin video or
 * leads on to payment, completion, the tab's refresh and the save. The callbacks keep a handle to
 * the menu component instead of a pointer to the holder, so an answer that comes after the menu
 * has gone does nothing.
 */
#include "runmenus/MissionTabHolder.h"

#include <string>

#include "menus/NMenuManager.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "services/popups/TWMsgBox.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"

namespace {

// The holder behind a menu handle, when the menu is still there.
MissionTabHolder* HolderOf(const engine::Handle<engine::Component>& owner) {
  // A cast across two bases of the same menu, which needs the run-time type; a null component
  // gives a null holder.
  return dynamic_cast<MissionTabHolder*>(owner.Get());
}

bool Open(const Mission& mission) {
  return mission.Progress() < static_cast<float>(mission.Goal());
}

}  // namespace

int MissionTabHolder::SkipPrice(const Mission& mission) {
  return mission.Stars() * kSkipCoinsPerStar;
}

int MissionTabHolder::SlotIndex(int abc) {
  switch (abc) {
    case 0:
      return Mission::CurrentMissionA;
    case 1:
      return Mission::CurrentMissionB;
    default:
      return Mission::CurrentMissionC;
  }
}

void MissionTabHolder::BindSkipButtons() {
  const engine::Handle<engine::Component> owner(&SkipOwner());
  for (int abc = 0; abc < 3; ++abc) {
    engine::ui::ButtonEventHandler* button =
        MissionTabs[static_cast<std::size_t>(abc)].SkipMissionButton.Get();
    if (button == nullptr)
      continue;
    button->onTouchUpInside += [owner, abc](auto*, const auto&) {
      if (MissionTabHolder* holder = HolderOf(owner))
        holder->FinishMissionOnClick(abc);
    };
  }
}

void MissionTabHolder::FinishMissionOnClick(int abc) {
  const int index = SlotIndex(abc);
  if (index < 0 || index >= static_cast<int>(Mission::OneStarMissions.size()))
    return;
  // During the completion animation the slot can already hold the next mission while the tab still
  // shows the finished one, so a tap would ask about a mission the player can't see yet.
  if (MissionTabs[static_cast<std::size_t>(abc)].IsAnimating)
    return;
  SkipMission(Mission::MissionAt(index), abc);
}

void MissionTabHolder::SkipMission(Mission* missionToSkip, int abc) {
  if (missionToSkip == nullptr || !Open(*missionToSkip) || TWMsgBox::IsShowingDialog())
    return;
  const int price = SkipPrice(*missionToSkip);
  const engine::Handle<engine::Component> owner(&SkipOwner());
  TWMsgBox::Show(
      "Are You Sure? ",
      "Are you sure you want to skip this mission for " + std::to_string(price) + " Coins?",
      TWMsgBoxType::YES_NO, [owner, missionToSkip, abc, price](TWMsgBoxResponse r) {
        if (r != TWMsgBoxResponse::YES)
          return;
        MissionTabHolder* holder = HolderOf(owner);
        if (holder == nullptr)
          return;
        // The balance is read when the answer comes, not when the question was put: with 2,499
        // coins, a one-star skip at 2,500 ends in the video offer.
        if (GameData::CoinsToSpend() < price) {
          if (NMenuManager* manager = NMenuManager::Manager)
            manager->ShowCoinGemsRewardVideo(NMenuManager::coin);
          return;
        }
        holder->SkipMissionAfterPopup(missionToSkip, abc);
      });
}

void MissionTabHolder::SkipMissionAfterPopup(Mission* missionToSkip, int abc) {
  if (missionToSkip == nullptr)
    return;
  Mission& mission = *missionToSkip;
  if (SkipRechecksProgress() && !Open(mission))
    return;
  NMenuManager* manager = NMenuManager::Manager;
  if (manager == nullptr || manager->CanSpendAmountAndPurchase(SkipPrice(mission)) !=
                                NMenuManager::PurchaseResult::HAS_ENOUGH_GOLD)
    return;
  AfterSkipPaid(mission);
  mission.Skip = true;
  // Progress equal to the goal no longer counts as open, which is what makes UpdateMissionTab
  // settle the slot; the save follows that so it takes in the new mission set.
  mission.SetProgress(static_cast<float>(mission.Goal()));
  AfterSkipCompleted(mission);
  UpdateMissionTab(abc);
  PlayerData::SaveAll();
  AfterSkipSaved(mission);
}

void MissionTabHolder::UpdateMissionTab(int abc) {
  MissionTabObject& tab = MissionTabs[static_cast<std::size_t>(abc)];
  Mission* mission = Mission::MissionAt(SlotIndex(abc));
  tab.UpdateWithMission(mission, true);
  if (mission == nullptr || Open(*mission))
    return;
  Mission::UpdateCurrentMissionSet();
  // The slot index is looked up again because settling the set may have put another mission there.
  tab.AnimateComplete(Mission::MissionAt(SlotIndex(abc)));
}

void MissionTabHolder::ShowMissionTabs() {
  for (int abc = 0; abc < 3; ++abc)
    MissionTabs[static_cast<std::size_t>(abc)].UpdateWithMission(Mission::MissionAt(SlotIndex(abc)),
                                                                 true);
}
