#pragma once
// The heads-up display: what the player sees while a run is played. The score, the run's
// coins and the multiplier, two score bars that widen with their numbers, the pause
// button, drop-down notifications (one at a time, oldest first), the power-up timer
// slots, the starting-consumable and free-boost buttons, the glider meter, the hill and
// tilt prompts, the tutorial captions and the 3-2-1 resume countdown. The menu manager
// pushes it at a run's start and forwards the run's display calls to it; the run calls
// the power-up slots directly through IMenuPlay. Its widgets are set by the scene; every
// one may be missing, and what is missing is simply not shown.
//
// The score and notifications are in MenuPlay.cpp, the power-up slots and buttons in
// MenuPlayPowerups.cpp, the glider, prompts, captions and countdown in MenuPlayGlider.cpp.

#include <deque>
#include <string>
#include <vector>

#include "menus/IMenu.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/math/Vector3.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "shared/enums/PlayerState.h"
#include "shared/seams/runmenus/IMenuPlay.h"

class GamePlayer;

class MenuPlay : public IMenu, public IMenuPlay {
 public:
  struct Notification {
    std::string Title;
    std::string Description;
    std::string WordOfTheDayBlack;
    std::string WordOfTheDayWhite;
    bool operator==(const Notification&) const = default;
  };

  // A bar that widens with the characters of its number; its ends follow the centre
  // piece's edges.
  struct ScalingScoreBar {
    engine::Handle<engine::Sprite2D> BarLeft;
    engine::Handle<engine::Sprite2D> BarRight;
    engine::Handle<engine::Sprite2D> BarCenter;
    engine::Handle<engine::TextMesh2D> Score;
    void ScaleIt();
  };

  // A starting-consumable button: a super boost or a death rocket, by its icon.
  struct Powerup {
    engine::Handle<engine::GameObject> PowerupButtonObject;
    engine::Handle<engine::ui::ButtonEventHandler> PowerupButton;
    engine::Handle<engine::TextMesh2D> PowerupAmount;
    engine::Handle<engine::GameObject> DeathRocket;
    engine::Handle<engine::GameObject> SuperBoost;
  };

  // A slot's fill clip: frames played at a speed in frames per second while the run is
  // played; it completes once its last frame has passed. The fill shows what is left.
  struct FillClip {
    static constexpr int kFrames = 60;
    engine::Handle<engine::ClippedSprite2D> Fill;
    float frame = 0.0f;
    float speed = 0.0f;
    bool playing = false;
    bool paused = false;
  };

  // One power-up timer slot.
  struct PowerupFill {
    static std::vector<PowerupFill*> ActivePowerups;
    static int NumberActive;
    // Frees every slot at a run's start; leaves GameData::CanUseHelmet alone.
    static void Reset();
    static void ResetStatics();

    FillClip Animator;
    engine::Handle<engine::Sprite2D> BackgroundSprite;
    engine::Handle<engine::Sprite2D> HelmetSprite;
    engine::Handle<engine::Sprite2D> AmountHolderSprite;
    engine::Handle<engine::TextMesh2D> HelmetAmount;
    engine::Handle<engine::GameObject> Holder;
    engine::Handle<engine::GameObject> Magnet;
    engine::Handle<engine::GameObject> DoubleJump;
    engine::Handle<engine::GameObject> ScoreMutliplier;
    engine::Handle<engine::GameObject> Helmet;
    bool Active = false;
    PowerUpType currentPowerupType = PowerUpType::Magnet;
    int currentPos = 0;
    // Where the holder of the slot at index 0 rests; index i rests at it minus i times
    // leftOffset.
    engine::Vector3 homePos;
    engine::Vector3 leftOffset{-0.3f, 0.0f, 0.0f};
    bool Pulse = false;
    bool PulseUp = false;
    float PulseTime = 0.0f;

    void SetUp();
    void StartAnimation(float length, PowerUpType type);
    void ResetAnim(float length);
    // Runs the clip out at once.
    void EndAnim();
    void Step(float deltaTime);
    PowerUpType GetPowerupType() const { return currentPowerupType; }

   private:
    void ClipCompleted();
    void Close();
    void Pulsing(float deltaTime);
    engine::Vector3 RestingPlace(int index) const;
  };

  // ---- scene parts, score and notifications ----
  engine::Handle<engine::TextMesh2D> ScoreText;
  engine::Handle<engine::TextMesh2D> CoinText;
  engine::Handle<engine::TextMesh2D> ScoreMultiplierText;
  ScalingScoreBar ScalingScore;
  ScalingScoreBar CoinScore;
  engine::Handle<engine::ui::ButtonEventHandler> PauseButton;
  engine::Handle<engine::ui::ButtonEventHandler> BoostButton;
  engine::Handle<GamePlayer> m_PlayerObject;
  engine::Handle<engine::GameObject> NotificationObject;
  engine::Handle<engine::TextMesh2D> NotificationTitle;
  engine::Handle<engine::TextMesh2D> WordBlack;
  engine::Handle<engine::TextMesh2D> WordWhite;
  engine::Vector3 NotificationDropDownPos{0.0f, -0.12f, 0.2f};
  engine::Vector3 OrigNotificationPos{0.0f, 0.3f, 0.2f};
  std::deque<Notification> notificationQueue;
  bool currentlyShowingNotification = false;
  engine::Handle<engine::TextMesh2D> ResumeLabel;
  engine::Handle<engine::TextMesh2D> ResumeCountdownLabel;

  // ---- power-up slots and buttons ----
  std::vector<PowerupFill> PowerupFills;
  Powerup Powerup1;
  Powerup Powerup2;
  engine::Handle<engine::TextMesh2D> SuperBoostAmount;
  engine::Handle<engine::TextMesh2D> DeathRocketAmount;

  // ---- glider meter, prompts and captions ----
  engine::Handle<engine::GameObject> GliderBarObject;
  engine::Handle<engine::TextMesh2D> GliderBarLabel;
  engine::Handle<engine::GameObject> MaxBoostText;
  engine::Handle<engine::GameObject> FireEffect;
  float GLIDER_BAR_MAX_Y = 1.5f;
  float initGliderY = -1.445f;
  float gliderBarY = 0.0f;
  float currentGliderBarY = 0.0f;
  float timeTick = 0.0f;
  engine::Handle<engine::GameObject> TapGliderCenter;
  engine::Handle<engine::GameObject> TapGliderSide;
  engine::Handle<engine::GameObject> TiltGliderCenter;
  engine::Handle<engine::GameObject> TiltGliderSide;
  bool startedShowGlide = false;
  engine::Handle<engine::GameObject> tutorial;
  engine::Handle<engine::TextMesh2D> tutorialText;
  engine::Handle<engine::GameObject> TutorialLeftArrow;
  engine::Handle<engine::GameObject> TutorialRightArrow;
  engine::Handle<engine::GameObject> TutorialUpArrow;
  engine::Handle<engine::GameObject> TutorialDownArrow;
  engine::Handle<engine::GameObject> FingerTap;
  float endTutorialTime = 2.0f;

  // Countdowns started so far (one per resume).
  int ResumeCountdowns = 0;

  // ---- IMenu ----
  void Show() override;
  void Hide() override;
  void OnBackButtonPressed() override;

  // ---- IMenuPlay ----
  void ResetPowerupFills() override { PowerupFill::Reset(); }
  void ActivatePowerup(PowerUpType type, float length) override;
  void DeactivatePowerup(PowerUpType type) override;
  bool PowerupsActive() const override;

  // ---- score, coins, pause and notifications ----
  void PauseButtonOnClick();
  void UpdateCoinDisplay();
  void UpdateMultiplier();
  void ShowNotification(const std::string& title, const std::string& description);
  void DisplayLetterNotification();
  void HidePauseButton();
  void Reset() { startedShowGlide = false; }

  // ---- consumables and the free boost ----
  // The start of the run is over: the pause button takes the consumables' place.
  void ShowPause();
  // Lays out the starting-consumable buttons by the stock.
  void ShowPowerups();
  void SuperBoostButtonOnClick();
  void DeathRocketButtonOnClick();
  void BoostButtonOnClick();
  // The free boost's video callback.
  void FreeBoost(bool videoShown);

  // ---- glider, prompts, captions and countdown ----
  void UpdateGliderDisplay(PlayerState currentState, float timeRemaining);
  void UpdateGliderBar(PlayerState currentState, float timeRemaining);
  void ShowGliderMeter();
  void HideGliderMeter();
  void TapGlider(PlayerState currentState);
  void ShowHillTutorial();
  void HideHillTutorial();
  void ShowGliderTutorial();
  void HideGliderTutorial();
  void ShowDeathRocketTilt();
  void HideDeathRocketTilt();
  void Tutorial();
  // The 3-2-1 countdown that takes the game from Pause back to Playing.
  void WaitForPauseResume();

  // What a pause-button tap would do now (shown, player alive, run being played).
  bool CanPause() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartNotificationDropDown();
  void HideConsumables();
  void LayOutConsumable(Powerup& button, bool superBoost);
  static engine::Routine DropDown(engine::Handle<MenuPlay> self);
  static engine::Routine ShrinkConsumables(engine::Handle<MenuPlay> self);
  static engine::Routine FreeBoostAfterVideo(engine::Handle<MenuPlay> self, bool videoShown);
  static engine::Routine ResumeCountdown(engine::Handle<MenuPlay> self);
  static engine::Routine HideTiltPromptLater(engine::Handle<MenuPlay> self);

  engine::RoutineHandle dropDown_;
};
