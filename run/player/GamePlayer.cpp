#include "run/player/GamePlayer.h"

#include "platform/core/StaticState.h"
#include "progress/GameData.h"

GamePlayer* GamePlayer::m_GamePlayer = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&GamePlayer::ResetStatics);
}  // namespace

void GamePlayer::ResetStatics() {
  m_GamePlayer = nullptr;
}

PlayerState GamePlayer::GamePlayerPlayerState() {
  return m_GamePlayer != nullptr ? m_GamePlayer->currentPlayerState : PlayerState::Running;
}

void GamePlayer::Awake() {
  claim_.Claim();
  // The coin accumulator tells a glide by the player's state.
  GameData::CurrentPlayerState = &GamePlayer::GamePlayerPlayerState;
}

void GamePlayer::OnDestroy() {
  claim_.Release();
}
