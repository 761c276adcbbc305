#pragma once
// The missions screen: the rank panel with its animated star bar, the three mission tabs
// with their skip, the coin and gem balances with their free-video buttons, a way back and
// the daily tab. A skip here fills the star bar by the mission's stars, one fill after
// another.

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "runmenus/MenuSlide.h"
#include "runmenus/MissionTabHolder.h"
#include "runmenus/RankPanel.h"

class MenuMissions : public IMenu, public MissionTabHolder, public RankPanel {
 public:
  MenuMissions() : RankPanel(Style{}) {}

  engine::Handle<engine::ui::ButtonEventHandler> Back;
  engine::Handle<engine::ui::ButtonEventHandler> DailyTask;
  engine::Handle<engine::ui::ButtonEventHandler> Coins;
  engine::Handle<engine::ui::ButtonEventHandler> Gems;
  // On the screen with no handler: the first is this screen's own header.
  engine::Handle<engine::ui::ButtonEventHandler> Missions;
  engine::Handle<engine::ui::ButtonEventHandler> Achievements;
  engine::Handle<engine::GameObject> BackObject;
  engine::Handle<engine::GameObject> MissionsObject;
  engine::Handle<engine::GameObject> DailyTaskObject;
  engine::Handle<engine::GameObject> AchievementsObject;
  engine::Handle<engine::GameObject> PanelObject;

  bool MissionsAnimating = false;
  float YOffscreenOffset = 10.0f;

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }

  void BackButtonOnClick();
  void DailyTaskButtonOnClick();
  void CoinsOnClick();
  void GemsOnClick();
  void UpdateAllMissionTabs();

 protected:
  void Start() override;
  engine::Component& SkipOwner() override { return *this; }
  engine::Component& RankOwner() override { return *this; }
  void AfterSkipPaid(Mission& mission) override;
  void AfterSkipCompleted(Mission& /*mission*/) override { FillForSkip(); }

 private:
  void SlideOutThen(std::function<void(MenuMissions&)> then);

  MenuSlide slide_;
};
