#include "run/player/PlayerAnimation.h"

PlayerAnimation::PlayerAnimation(engine::GameObject* playerObject, engine::GameObject* hoverBoard,
                                 engine::GameObject* deathRocket)
    : m_PlayerObject(playerObject),
      m_PlayerHoverBoard(hoverBoard),
      m_PlayerDeathRocketObject(deathRocket) {
  if (hoverBoard != nullptr)
    hoverBoard->SetActive(false);
}

void PlayerAnimation::PlayPlayerAnimation(AnimationState state, bool /*crossFade*/) {
  m_playerAnimationState = state;
}

void PlayerAnimation::JumpDrop(float, bool, float) {}

void PlayerAnimation::Slide() {
  m_playerAnimationState = AnimationState::SLIDING;
}

void PlayerAnimation::CheckSlide() {
  if (m_playerAnimationState == AnimationState::SLIDING) {
    m_playerAnimationState = AnimationState::RUNNING;
  }
}

void PlayerAnimation::StartHelicopter() {
  m_playerAnimationState = AnimationState::HELICOPTER_START;
}

void PlayerAnimation::StartDeathRocket() {
  m_playerAnimationState = AnimationState::RIDE_DEATH_ROCKET;
}

void PlayerAnimation::StopDeathRocket() {}

void PlayerAnimation::ChangeLane(bool, bool) {}

void PlayerAnimation::CheckRightAnimationPlaying(bool, PlayerState state) {
  currentPlayerState = state;
}

void PlayerAnimation::PlayDeathAnim(KDObstacleDefinition::AnimationType deathAnim) {
  using Type = KDObstacleDefinition::AnimationType;
  switch (deathAnim) {
    case Type::HIT_MOVING:
    case Type::HIT_BANANA:
    case Type::SWIM:
      m_playerAnimationState = AnimationState::HIT_MOVING;
      break;
    case Type::HIT_DUCK:
      m_playerAnimationState = AnimationState::HIT_DUCK;
      break;
    case Type::HIT_JUMP:
      m_playerAnimationState = AnimationState::HIT_JUMP;
      break;
    default:
      m_playerAnimationState = AnimationState::HIT_LARGE;
      break;
  }
}

void PlayerAnimation::JumpLand() {}
