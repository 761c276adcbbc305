#pragma once
// The revive offer after a fatal crash: three seconds in which the player may pay gems,
// watch a rewarded video or, in the tutorial, take a free revive. A revive continues the
// run from the crash; the clock running out, the skip or the back key ends the run into
// the run-end screens. A decline with no revive since the last run-end screen is
// followed by the "DeathScreen" interstitial.
//
// The cost doubles with every revive bought this run; the doublings stop at
// kMaxCostDoublings, because the count also rises on every video tap (watched or not,
// online or not) and an unbounded power of two overflows.

#include <functional>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/TextMesh2D.h"

class MenuResurrection : public IMenu {
 public:
  static constexpr float TIME_ALLOWED = 3.0f;
  static constexpr int kMaxCostDoublings = 20;  // 1,048,576 gems

  // Gems the next revive costs; set each time the offer shows.
  static int resurrectionCost;
  // 2 to the power of the revives bought this run, with the doublings capped.
  static int CostForBoughtRevives(int bought);

  // ---- scene parts ----
  engine::Handle<engine::TextMesh2D> GemsCostTextFront;
  engine::Handle<engine::TextMesh2D> GemsCostTextBack;
  engine::Handle<engine::TextMesh2D> CurrentGems;
  engine::Handle<engine::GameObject> CurrentGemsObject;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonSaveMe;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonVideo;
  engine::Handle<engine::ui::ButtonEventHandler> ButtonTutorial;
  engine::Handle<engine::ui::ButtonEventHandler> TapToSkip;
  engine::Handle<engine::GameObject> GemButton;
  engine::Handle<engine::GameObject> VideoButton;
  engine::Handle<engine::GameObject> TutorialButton;
  engine::Handle<engine::GameObject> BackgroundLarge;
  engine::Handle<engine::GameObject> BackgroundSmall;
  engine::Handle<engine::GameObject> Countdown;
  // The clock face's remaining part: its horizontal scale is the face's cut-off times
  // CountdownFillWidth.
  engine::Handle<engine::GameObject> CountdownFill;
  float CountdownFillWidth = 1.0f;
  engine::Handle<engine::GameObject> CountdownHand;
  engine::Handle<engine::GameObject> ScaleParent;

  // The run's side: continue from the crash, or end the run into the run-end screens.
  // At start-up they go to the scene's player unless already set.
  std::function<void()> ResurrectPlayer;
  std::function<void()> SendPlayerToDeathMenu;

  // ---- state ----
  float timeInCountdown = 0.0f;
  // The clock face's cut-off, 1.01 at the start down to 0.01 at the end.
  float Cutoff = 1.01f;
  bool m_Showing = false;
  bool revived = false;
  bool canPlayAudio = false;
  bool m_Animating = false;

  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override { BackButtonOnClick(); }

  void ButtonSaveMeOnClick();
  void TapToSkipOnClick();
  void ButtonVideoOnClick();
  void ButtonTutorialOnClick();
  void BackButtonOnClick();
  // The rewarded video's answer; it counts only while the offer that asked is live.
  void ReviveVideo(bool revive);
  void Revive(bool revive) { revived = revive; }
  void VideoWatched(const std::string& zone);
  void ResumeGame();

 protected:
  void Start() override;
  void Update() override;

 private:
  static engine::Routine PopIn(engine::Handle<MenuResurrection> self);
  static engine::Routine DecisionClock(engine::Handle<MenuResurrection> self);
  static engine::Routine TutorialClock(engine::Handle<MenuResurrection> self);
  static engine::Routine TutorialRevive(engine::Handle<MenuResurrection> self);
  static engine::Routine AdvertStep();
  static engine::Routine ResumeAtEndOfFrame();
  void ClockFace();
  bool NotEnoughGemsShowing() const;
  void ApplyRevive();

  // Counts the offers shown, so a video answer can tell whether its offer is the live one.
  int offer_ = 0;
};
