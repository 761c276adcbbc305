#pragma once
// Which clip the car plays. For now this holds the least the movement and the player
// controller call: the animation state they write and the events they raise, which
// choose no clip yet.

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "run/enums/PlayerState.h"
#include "run/track/leveldata/KDObstacleDefinition.h"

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

  PlayerAnimation(engine::GameObject* playerObject, engine::GameObject* hoverBoard,
                  engine::GameObject* deathRocket);

  AnimationState m_playerAnimationState = AnimationState::RUNNING;
  engine::Handle<engine::GameObject> m_PlayerObject;
  engine::Handle<engine::GameObject> m_PlayerHoverBoard;
  engine::Handle<engine::GameObject> m_PlayerDeathRocketObject;
  PlayerState currentPlayerState = PlayerState::Running;

  void PlayPlayerAnimation(AnimationState state, bool crossFade);
  void JumpDrop(float height, bool dead, float distanceToGround);
  void Slide();
  void CheckSlide();
  void StartHelicopter();
  void StartDeathRocket();
  void StopDeathRocket();
  void ChangeLane(bool left, bool onGround);
  void CheckRightAnimationPlaying(bool onGround, PlayerState state);

  // The crash and the landing as the collisions report them.
  void PlayDeathAnim(KDObstacleDefinition::AnimationType deathAnim);
  void JumpLand();
};
