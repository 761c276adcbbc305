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

void PlayerAnimation::StopHelicopter() {
  m_playerAnimationState = AnimationState::RUNNING;
}

void PlayerAnimation::StopGlide() {
  m_playerAnimationState = AnimationState::FALLING;
}

void PlayerAnimation::StartDeathRocket() {
  m_playerAnimationState = AnimationState::RIDE_DEATH_ROCKET;
}

void PlayerAnimation::StopDeathRocket() {}

void PlayerAnimation::ChangeLane(bool, bool) {}

void PlayerAnimation::CheckRightAnimationPlaying(bool, PlayerState state) {
  currentPlayerState = state;
}
