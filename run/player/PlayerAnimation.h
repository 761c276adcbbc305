#pragma once
// Chooses the clip the car's model plays: one call per event (lane change, jump, slide,
// stumble, landing, crash, the end of a glide), and once a frame a check that the clip
// fits the player's state. It keeps its own animation state beside the player's, drives
// the grind sparks and shows the death rocket. Clips are played by name on the model's
// animation component, at once or cross-faded in; a model without one plays nothing.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/particles/ParticleSystem.h"
#include "run/track/leveldata/KDObstacleDefinition.h"
#include "shared/enums/PlayerState.h"

class PlayerAnimation {
 public:
  enum class AnimationState : std::int32_t {
    RUNNING = 0,
    RAMP_RUNNING = 1,
    JUMPING = 2,
    DOUBLE_JUMPING = 3,
    FALLING = 4,
    SLIDING = 5,
    HIT_LARGE = 6,
    HIT_MOVING = 7,
    HIT_JUMP = 8,
    HIT_DUCK = 9,
    STUMBLE_LEFT = 10,
    STUMBLE_RIGHT = 11,
    HELMET_HIT = 12,
    RAMP_JUMP = 13,
    FLYING = 14,
    HELICOPTER = 15,
    HELICOPTER_START = 16,
    RIDE_DEATH_ROCKET = 17,
    GRINDING = 18,
    END_HOVERBOARD = 19,
  };

  // Clips every rig shares.
  static constexpr const char* RAMP_RUN = "Fast";
  static constexpr const char* RAMP_START = "Drive2Fast";
  static constexpr const char* HIT_MOVING = "Hit_Moving";
  static constexpr const char* HIT_JUMP = "Hit_Jump";
  static constexpr const char* HIT_DUCK = "Hit_Duck";
  static constexpr const char* HELMET_HIT = "Stumble";
  static constexpr const char* HIT_BANANA = "Hit_Large";
  static constexpr const char* CHOPPER_START = "Drive";
  static constexpr const char* CHOPPER_FLY = "HelicopterFly";
  static constexpr const char* MEGA_RAMP_LAUNCH = "JumpStart";
  static constexpr const char* MEGA_RAMP_FLY = "Fast";
  static constexpr const char* MEGA_RAMP_DROP = "JumpLand";
  static constexpr const char* MEGA_RAMP_RIDE = "Fast";
  static constexpr const char* RIDE_DEATH_ROCKET = "DeathRocket_Loop";
  static constexpr const char* START_DEATH_ROCKET = "DeathRocketStart";
  static constexpr const char* END_DEATH_ROCKET = "DeathRocket_End";
  static constexpr const char* END_HOVERBOARD = "Hb_Expire";
  static constexpr const char* HOVER_CLOSE = "Jump_Land";  // nothing plays it
  static constexpr const char* SLIDE = "Duck";

  // The clips that differ between the car and the hoverboard rig.
  struct RigClips {
    const char* RUN;
    const char* MOVE_LEFT;
    const char* MOVE_RIGHT;
    const char* JUMP1;
    const char* JUMP2;
    const char* JUMP3;
    const char* DOUBLE_JUMP;
    const char* JUMP_DROP;
    const char* JUMP_LAND;
    const char* HIT_LARGE;
    const char* STUMBLE_LEFT;
    const char* STUMBLE_RIGHT;
    const char* RAMP_JUMP;
    const char* SWIM;
    const char* GRIND_RIGHT_START;
    const char* GRIND_RIGHT;
  };
  static const RigClips kCarClips;
  static const RigClips kHoverboardClips;
  // Picks the hoverboard's names; nothing sets it, so the car's are played.
  static bool onHoverboard;
  static const RigClips& Clips() { return onHoverboard ? kHoverboardClips : kCarClips; }

  PlayerAnimation(engine::GameObject* playerObject, engine::GameObject* hoverBoard,
                  engine::GameObject* deathRocket, engine::ParticleSystem* grindSparks = nullptr);

  bool playedStartRun = false;
  bool startedGrind = false;
  AnimationState m_playerAnimationState = AnimationState::RUNNING;
  engine::Handle<engine::GameObject> m_PlayerObject;
  engine::Handle<engine::GameObject> m_PlayerHoverBoard;
  engine::Handle<engine::GameObject> m_PlayerDeathRocketObject;
  PlayerState currentPlayerState = PlayerState::Running;
  engine::Handle<engine::ParticleSystem> GrindSparks;
  bool rampStarted = false;

  // The one way clips start. In the helicopter only its own two clips may.
  void PlayPlayerAnimation(std::string_view anim, bool crossFade);
  // Once a frame: the clip that fits the player's state.
  void CheckRightAnimationPlaying(bool IsOnGround, PlayerState currentState);
  void PlayRun(bool forceReset);
  void ChangeLane(bool left, bool IsOnGround);
  void Jump(bool doubleJump);
  void Slide();
  void Stumble(bool left);
  void HelmetHit();
  // The fall's clip once the car is higher than the state allows above the ground.
  void JumpDrop(float m_PlayerJumpVelocity, bool IsDead, float distance);
  void CheckSlide();
  void PlayDeathAnim(KDObstacleDefinition::AnimationType deathAnim);
  void RampJump();
  void JumpLand();
  void StartHelicopter();
  void ContinueHelicopter();
  void StopHelicopter();
  void StopGlide();
  void StartDeathRocket();
  void StopDeathRocket();

  // Whether the model plays the clip (false without a model or an animation).
  bool IsPlaying(std::string_view clip) const;

 private:
  engine::Animation* ModelAnimation() const;
  bool AnyPlaying(std::initializer_list<std::string_view> clips) const;
  void GrindStart();
};
