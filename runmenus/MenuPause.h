#pragma once
// The pause menu, pushed over the heads-up display when the player pauses (the pause
// button, the back key, a message box during play, or the window losing focus). While it
// shows the game is in Pause and every sound is paused. It shows the daily word with the
// day's prize and the time left until midnight, the three missions with their skip
// buttons, and the ways out: resume (through the display's 3-2-1 countdown), home
// (abandons the run), shop and settings. Its blocks slide in from the left when it shows
// and slide out before any way out acts; taps during a slide-out are ignored.

#include <functional>
#include <string>

#include "menus/IMenu.h"
#include "platform/core/DateTime.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"
#include "runmenus/MissionTabHolder.h"

class GamePlayer;

class MenuPause : public IMenu, public MissionTabHolder {
 public:
  engine::Handle<engine::ui::ButtonEventHandler> ResumeButton;
  engine::Handle<engine::ui::ButtonEventHandler> HomeButton;
  engine::Handle<engine::ui::ButtonEventHandler> ShopButton;
  engine::Handle<engine::ui::ButtonEventHandler> SettingsButton;
  engine::Handle<engine::GameObject> ResumeObject;
  engine::Handle<engine::GameObject> HomeObject;
  engine::Handle<engine::GameObject> ShopObject;
  engine::Handle<engine::GameObject> SettingsObject;
  engine::Handle<engine::GameObject> DailyObject;
  engine::Handle<engine::GameObject> MissionsObject;
  engine::Handle<engine::GameObject> TitleObject;
  engine::Vector3 origResumePos;
  engine::Vector3 origHomePos;
  engine::Vector3 origShopButtonPos;
  engine::Vector3 origSettingsButtonPos;
  engine::Vector3 origDailyPos;
  engine::Vector3 origMissionsPos;
  engine::Vector3 origTitlePos;
  // Where a block rests when slid out: its home plus this.
  engine::Vector3 leftOffset{-3.0f, 0.0f, 0.0f};
  engine::Handle<engine::GameObject> WODHolder;
  engine::Handle<engine::GameObject> DayCompleteHolder;
  engine::Handle<engine::TextMesh2D> WODOutline;
  engine::Handle<engine::TextMesh2D> WOD;
  engine::Handle<engine::TextMesh2D> PrizeText;
  engine::Handle<engine::GameObject> PrizeCoin;
  engine::Handle<engine::GameObject> PrizeGem;
  engine::Handle<engine::TextMesh2D> TimeRemaining;
  engine::Handle<GamePlayer> m_PlayerObject;
  int m_PreviousSecond = 0;
  bool m_Animating = false;

  void Show() override;
  void OnBackButtonPressed() override;

  void BackButtonOnClick();
  void MainMenuButtonOnClick();
  void SettingsButtonOnClick();
  void ShopButtonOnClick();

  // Hours, minutes and seconds from `now` to the next local midnight, two digits each.
  static std::string TimeLeftText(engine::DateTime now);

 protected:
  void Start() override;
  void Update() override;

  void AfterSkipPaid(Mission& mission) override;
  void AfterSkipCompleted(Mission& mission) override;
  void AfterSkipSaved(Mission& mission) override;
  engine::Component& SkipOwner() override { return *this; }

 private:
  void Home();
  void SlideOut(std::function<void()> then);
  static engine::Routine SlideIn(engine::Handle<MenuPause> self);
  static engine::Routine SlideOutThen(engine::Handle<MenuPause> self, std::function<void()> then);
  static engine::Routine ResumeAtEndOfFrame(engine::Handle<MenuPause> self);

  bool completedBeforeSkip_ = false;
};
