#pragma once
// The game's catalogue of sounds. The scene gives its fields their clips (single
// clips, and groups of interchangeable clips from which one is drawn at random
// each time); gameplay and the menus say what happened through the static
// operations and never handle clips. Effects go through the AudioManager's pool;
// music and the street ambience play on the main camera's audio source.
//
// It also keeps the right riding loop going (flying wind, wooden ramp, grind)
// from the player's state every frame: PlayRiding.
//
// Every static operation does nothing while there is no controller in the scene.
// While it lives, the controller plays the unlock sound that a completed mission asks
// for (ProgressSounds::PlayUIUnlock).

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/InstanceClaim.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "shared/enums/PlayerState.h"

namespace engine {
class AudioSource;
}

class GameAudioController : public engine::Component {
 public:
  using Clip = engine::AudioClipPtr;
  using ClipGroup = std::vector<engine::AudioClipPtr>;

  enum class RideState {
    NONE = 0,
    NORMAL = 1,
    MEGA_HILL = 2,
    MEGA_RAMP = 3,
    FLYING = 4,
    GRINDING = 5,
    INAIR = 6,
  };

  // At least this long in the air makes a landing a skid.
  static constexpr float TIME_BEFORE_SKID = 1.0f;
  // Declared with the landing threshold; the coin chime keeps its own reset time.
  static constexpr float TIME_BEFORE_COIN_RESET = 0.8f;

  static GameAudioController* Instance;

  RideState m_CurrentRideState = RideState::NONE;

  // Clip fields, as the scene assigns them (see GameAudioClips for the names).
  ClipGroup MoneyChings;  // only the first is used
  Clip MenuForward;
  Clip MenuBack;
  Clip MenuBongoTry;  // played by the menus' play buttons themselves
  Clip ShopUpgrade;
  Clip MenuAchievement;
  Clip MenuMultiplierPower;
  Clip Countdown;
  Clip CountdownGo;
  Clip ScoreTally;
  Clip ScoreTallyEnd;
  Clip StandardUIClick;
  Clip UIUnlock;
  Clip BackUIClick;
  Clip HighScore;
  Clip HighScoreSting;
  Clip Star;
  Clip GameOverTimer;
  Clip RideNormal;
  Clip RideFreewheel;
  Clip RidePower;
  Clip Flying;
  Clip WoodRamp;
  Clip WaterSplash;  // played by the player's death animation
  ClipGroup Jumps;
  ClipGroup Slides;
  ClipGroup Lands;
  ClipGroup SkidLands;
  ClipGroup Dodges;
  ClipGroup Grinds;
  ClipGroup BusHits;
  ClipGroup DefaultHits;
  ClipGroup SignHits;
  ClipGroup WoodHits;
  ClipGroup MaleMegaRamps;
  ClipGroup FemaleMegaRamps;
  Clip MegaRamp;
  Clip GliderOpen;
  Clip GliderClose;
  ClipGroup Springs;
  Clip HelicopterRope;
  Clip HelmetLost;
  ClipGroup BusMovings;
  ClipGroup BusStationarys;
  Clip CarSkid;
  Clip MagnetOn;
  Clip MagnetOff;
  Clip PowerupPickup;
  Clip PickupLetter;
  Clip DeathRocketStart;
  Clip HelmetEquip;
  Clip DeathRocketHitGround;
  Clip CardFlip;
  Clip SpellPoof;
  Clip Whoosh;
  Clip FlipPop;
  Clip MainMusic;
  Clip AmbientNoise;
  // The grind loop chosen by the last PlayGrind.
  Clip CurrentGrind;

  // One clip of the group drawn uniformly; none for an empty group.
  static Clip RandomClip(const ClipGroup& group);

  static void PlayCoin(bool raisePitch);
  static void PlayMagnetOn();
  static void PlayMagnetOff();
  static void PlayHelmetEquip();
  static void PlayPowerupPickup();
  static void PlayMysteryCardPickup();
  static void PlayPickupLetter();
  static void PlayCardFlip();
  static void PlayCardWhoosh();
  static void PlayCardFlipPop();
  static void PlayDeathRocketStart();
  static void PlayDeathRocketLand();
  static void PlayGameOverTimer();
  static void StopGameOverTimer();
  static void PlayScoreTally();
  static void PlayScoreTallyEnd();
  static void StopScoreTally();
  static void PlayHighScore();
  static void PlayHighScoreSting();
  static void PlayStar();
  static void PlayUIUnlock();
  static void PlayStandardUIClick();
  static void PlayBackUIClick();
  static void PlayMissionForward();
  static void PlayMissionBack();
  static void PlayShopUpgrade();
  // The resume countdown's tick plays the clip in CountdownGo and its end the clip
  // in Countdown: the scene's clips are assigned that way round.
  static void PlayCountdown();
  static void PlayCountdownGo();
  static void PlayJump();
  static void PlaySlide();
  static void PlayDodge();
  static void PlaySpring();
  static void PlayLand(float timeInAir);
  static void PlayMegaRampStart();
  static void PlayMegaRamp();
  static void PlayGliderOpen();
  static void PlayGliderClose();
  static void PlayGrind();
  static void PlayCarSkid();
  static void PlayHelicopterRope();
  static void PlayHelmetLost();
  static void PlayHitBus();
  static void PlayHitSign();
  static void PlayHitDefault();
  static void PlayHitWood();
  static void PlayObstacleHit(KDObstacleDefinition::HitSound hitSound);
  // The loop an obstacle plays on its own source; none for DEFAULT.
  static Clip GetIdleSound(KDObstacleDefinition::IdleSound idleSound);
  // The riding-loop state machine; called every frame by the player.
  static void PlayRiding(bool onGround, PlayerState playerState);
  static void ResetSounds();

  static void PlayMainMusic();
  static void PlayAmbientStreet();
  static void PauseMusic();
  static void ResumeMusic();
  static void SetVolume(float volume);
  static void MuteForVideo();
  static void ResumeFromVideo();

  // The main camera's audio source (music and ambience); null when there is none.
  static engine::AudioSource* MusicSource();

  static void ResetStatics();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static RideState TargetRideState(bool onGround, PlayerState playerState);
  void EnterRideState(RideState state);

  engine::InstanceClaim<GameAudioController> claim_{Instance, this};
  engine::EventToken unlockToken_ = 0;
};
