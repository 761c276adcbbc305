#pragma once
// What the four menus that show the three mission tabs share: the tabs of slots A, B and
// C, their refresh, and the skip flow (the question, the coin-video offer when the coins
// fall short, the payment and the completion). A menu inherits it beside IMenu and puts
// its own steps of the skip in the three hooks.
//
//   class MenuPause : public IMenu, public MissionTabHolder { ... };
//   BindSkipButtons();            // at start-up: tab k's skip button asks about slot k
//   ShowMissionTabs();            // whenever the tabs come on screen

#include <array>

#include "runmenus/MissionTabObject.h"

class Mission;
namespace engine {
class Component;
}

class MissionTabHolder {
 public:
  // A skip costs this many coins per star the mission pays.
  static constexpr int kSkipCoinsPerStar = 2500;
  static int SkipPrice(const Mission& mission);
  // The table index held by slot 0 (A), 1 (B) or 2 (C).
  static int SlotIndex(int abc);

  // Index 0 for slot A, 1 for B, 2 for C.
  std::array<MissionTabObject, 3> MissionTabs;

  void FinishMissionAOnClick() { FinishMissionOnClick(0); }
  void FinishMissionBOnClick() { FinishMissionOnClick(1); }
  void FinishMissionCOnClick() { FinishMissionOnClick(2); }
  // Asks whether to skip the open mission of slot abc for its price.
  void SkipMission(Mission* missionToSkip, int abc);
  // Pays and skips.
  void SkipMissionAfterPopup(Mission* missionToSkip, int abc);
  // Shows the slot's mission, and if it has met its goal settles the slot and plays the
  // tab's completion animation towards the slot's new mission.
  void UpdateMissionTabA() { UpdateMissionTab(0); }
  void UpdateMissionTabB() { UpdateMissionTab(1); }
  void UpdateMissionTabC() { UpdateMissionTab(2); }
  void UpdateMissionTab(int abc);
  // Each tab shows its slot's mission, back at its resting place.
  void ShowMissionTabs();

 protected:
  MissionTabHolder() = default;
  ~MissionTabHolder() = default;

  // Binds tab k's skip button to FinishMission{A,B,C}OnClick; the menu is the component
  // the buttons and the question's answer reach this holder through.
  void BindSkipButtons();

  // The menu's own steps of the skip, around the shared ones.
  virtual bool SkipRechecksProgress() const { return false; }
  virtual void AfterSkipPaid(Mission& /*mission*/) {}
  virtual void AfterSkipCompleted(Mission& /*mission*/) {}
  virtual void AfterSkipSaved(Mission& /*mission*/) {}
  // The menu component itself, so that a late answer to the question finds it gone.
  virtual engine::Component& SkipOwner() = 0;

 private:
  void FinishMissionOnClick(int abc);
};
