#pragma once
// The screen a run's end opens when the player finished missions in the run: it pays the
// finished missions' stars into the rank, slides the next missions into the finished tabs
// one after another, moves the star bar to the new count and leads on to the end-of-run
// screen. Its rank panel is the missions screen's twin; the run keeps it up to date while
// it is hidden (SetBarExternal at scene start, at each run start and after a pause skip).

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/ButtonEventHandler.h"
#include "runmenus/MenuSlide.h"
#include "runmenus/MissionTabHolder.h"
#include "runmenus/RankPanel.h"
#include "shared/seams/runmenus/IMenuMissionsComplete.h"

class MenuMissionsComplete : public IMenu,
                             public IMenuMissionsComplete,
                             public MissionTabHolder,
                             public RankPanel {
 public:
  MenuMissionsComplete()
      : RankPanel(
            Style{.dropToEmptyAtOnce = true, .pulseCoinAmount = false, .saveAfterFill = true}) {}

  engine::Handle<engine::GameObject> ContinueObject;
  engine::Handle<engine::GameObject> PanelObject;
  engine::Handle<engine::ui::ButtonEventHandler> ContinueButton;
  engine::Handle<engine::ui::ButtonEventHandler> Coins;
  engine::Handle<engine::ui::ButtonEventHandler> Gems;

  bool MissionsAnimating = false;
  float YOffscreenOffset = 10.0f;

  // IMenuMissionsComplete: the panel and the bar at once from the mission system.
  void SetBarExternal() override;
  // How many times the run or the pause menu set the bar from outside.
  int BarSetCount = 0;

  void Show() override;
  void OnBackButtonPressed() override;
  void CoinsOnClick();
  void GemsOnClick();
  // Pays the run's finished missions and slides their successors in.
  void UpdateAllMissionTabs();
  // Waits, then plays tab's completion animation towards the mission.
  engine::Routine SlideIn(int tab, Mission* mission, float waitTime);

 protected:
  void Start() override;
  engine::Component& SkipOwner() override { return *this; }
  engine::Component& RankOwner() override { return *this; }
  void AfterSkipPaid(Mission& mission) override;
  void AfterSkipCompleted(Mission& /*mission*/) override { FillForSkip(); }

 private:
  static engine::Routine SlideInRoutine(engine::Handle<MenuMissionsComplete> self, int tab,
                                        Mission* mission, float waitTime);
  void SlideOutThen(std::function<void(MenuMissionsComplete&)> then);

  MenuSlide slide_;
};
