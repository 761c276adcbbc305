#pragma once
// The daily task screen: the word of the day with the letters collected so far, today's
// prize, the five prizes of the streak with a tick on each day done, and the countdown to
// the next local midnight. Reached from the missions screen's daily tab; opening it clears
// the profile's marker of a new daily task.
//
// The day panels and the prize table are read side by side only as far as the shorter of
// the two goes, so a scene with more panels than prizes (or fewer) shows what it can.

#include <functional>
#include <string>
#include <vector>

#include "menus/IMenu.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"
#include "runmenus/MenuSlide.h"

class MenuDailyTask : public IMenu {
 public:
  struct TaskPanel {
    engine::Handle<engine::TextMesh2D> Prize;
    engine::Handle<engine::GameObject> CompleteTick;
    // The day's prize (gems for a negative value) and its tick for a day already done.
    void UpdateInfo(int pos, int daysDone);
  };

  engine::Handle<engine::ui::ButtonEventHandler> BackButton;
  engine::Handle<engine::ui::ButtonEventHandler> MissionsButton;
  engine::Handle<engine::ui::ButtonEventHandler> Achievements;
  engine::Handle<engine::ui::ButtonEventHandler> DailyTaskButton;
  engine::Handle<engine::GameObject> BackButtonObject;
  engine::Handle<engine::GameObject> MissionsObject;
  engine::Handle<engine::GameObject> DailyTaskObject;
  engine::Handle<engine::GameObject> AchievementsObject;
  engine::Handle<engine::GameObject> PanelObject;
  float YOffscreenOffset = 10.0f;
  bool AnimatingMenu = false;
  engine::Handle<engine::TextMesh2D> TimeRemainingLabel;
  engine::Handle<engine::TextMesh2D> WODOutline;
  engine::Handle<engine::TextMesh2D> WOD;
  engine::Handle<engine::GameObject> WODHolder;
  engine::Handle<engine::GameObject> DayCompleteHolder;
  engine::Handle<engine::TextMesh2D> Prize;
  engine::Handle<engine::GameObject> PrizeCoin;
  engine::Handle<engine::GameObject> PrizeGem;
  std::vector<TaskPanel> TaskPanels;
  int m_PreviousSecond = -1;

  // "07:05:09" for a time span's hours, minutes and seconds.
  static std::string CountdownText(engine::TimeSpan remaining);

  void Show() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }
  void StartCameraTransition() override;
  void BackButtonOnClick();
  void MissionsButtonOnClick();
  void AchievementsButtonOnClick() {}
  void PositionWOD();

 protected:
  void Start() override;
  void Update() override;

 private:
  void UpdatePanels();
  void SlideOutThen(std::function<void(MenuDailyTask&)> then);

  MenuSlide slide_;
};
