#pragma once
// The end-of-run screen: counts up the run's score, distance and coins, offers a video
// that multiplies the run's coins by a factor growing with the runs since the last such
// video, and leads home (through the "MainMenu" interstitial), into the next run through
// the car select, to the car select or to the shop. It covers itself while the revive
// offer's interstitial is pending.
//
// Play and Characters both leave this screen off the stack before the car select opens,
// so the next run's heads-up display never sits on a stale death screen.

#include "menus/IMenu.h"
#include "menus/MenuModelStage.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/ScrollArea2D.h"
#include "platform/ui/TextMesh2D.h"
#include "runmenus/MissionTabHolder.h"

class KVRCharaceBikeManager;

class MenuDeath : public IMenu, public MissionTabHolder {
 public:
  static constexpr float kTallySpeed = 1.5f;
  static constexpr float kSlideTime = 0.4f;

  MenuDeath() { ShouldPlayMusic = true; }

  // ---- scene parts ----
  engine::Handle<engine::TextMesh2D> ScoreValue;
  engine::Handle<engine::TextMesh2D> DistanceValue;
  engine::Handle<engine::TextMesh2D> CoinsValue;
  engine::Handle<engine::TextMesh2D> CoinsVideoValue;
  engine::Handle<engine::TextMesh2D> Multiplier;
  engine::Handle<engine::GameObject> CoinsHolder;
  engine::Handle<engine::GameObject> ButtonsHolder;
  engine::Handle<engine::ui::ButtonEventHandler> DoubleCoinButton;
  engine::Handle<engine::ui::ButtonEventHandler> ContinueButton;
  engine::Handle<engine::ui::ButtonEventHandler> PlayButton;
  engine::Handle<engine::ui::ButtonEventHandler> HomeButton;
  engine::Handle<engine::ui::ButtonEventHandler> CharactersButton;
  engine::Handle<engine::ui::ButtonEventHandler> ShopButton;
  engine::Handle<engine::ui::ButtonEventHandler> MissionsButton;
  engine::Handle<engine::GameObject> ButtonPanel;
  int Button_Panel_Y_Offset = -30;
  engine::Handle<engine::GameObject> MissionsTab;
  engine::Handle<engine::GameObject> LocalLeaderboardsTab;
  engine::Handle<engine::GameObject> LeaderboardsTab;
  engine::Handle<engine::GameObject> BlackScreen;
  engine::Handle<engine::GameObject> ComingSoon2;
  // Where the run's car and wing set stand; on the stage under it when there is one.
  engine::Handle<engine::GameObject> CharacterHolder;
  engine::Handle<MenuModelStage> ModelStage;
  // The model registry; the scene's one when not set.
  KVRCharaceBikeManager* CharacterBikeManager = nullptr;
  engine::Handle<engine::GameObject> m_PlayerObject;
  engine::Handle<engine::GameObject> m_PlayerBikeObject;
  engine::Handle<engine::ScrollArea2D> ScoreScroll;
  engine::Handle<engine::ScrollArea2D> WeeklyScoreScroll;
  static constexpr float kRiderScale = 0.7f;

  // ---- state ----
  // Runs that reached this screen since the last multiplier video.
  int timesContinued = 0;
  bool m_Animating = false;

  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override { HomeButtonOnClick(); }

  void PlayButtonOnClick();
  void HomeButtonOnClick();
  void CharactersButton_OnClick();
  void MissionTabOnClick();
  void LeaderboardsTabOnClick();
  void LocalLeaderboardsTabOnClick();
  void ShopButtonOnClick();
  void ContinueOnClick();
  void DoubleCoinOnClick();
  void CoinsOnClick();
  // The leaderboards' scroll areas back to their start, without a scroll event.
  void Reset();
  void ResetWeekly();
  // The multiplier video's answer.
  void VideoShown(bool watched);
  // The video's factor for the runs since the last one: 2, 3, then 5.
  int FindMultipler() const;

 protected:
  void Start() override;
  void Update() override;
  // A skip pays only while the mission is still short of its goal after the question.
  bool SkipRechecksProgress() const override { return true; }
  engine::Component& SkipOwner() override { return *this; }

 private:
  enum class Leave { Play, Home, Characters };
  void ShowAnimation();
  void MakeRiderModel();
  void WriteFinalValues();
  // The coins line: what the multiplier video paid once it has, else the count.
  int CoinsLine(int counted) const;
  void ShowTab(const engine::Handle<engine::GameObject>& tab);
  static engine::Routine Tally(engine::Handle<MenuDeath> self);
  static engine::Routine LeaveThen(engine::Handle<MenuDeath> self, Leave action);
  static engine::Routine ContinueNextFrame(engine::Handle<MenuDeath> self);

  // What this run-end's multiplier video paid; 0 until it has.
  int coinsPaid_ = 0;
};
