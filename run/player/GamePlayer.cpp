#include "run/player/GamePlayer.h"

#include "platform/core/StaticState.h"

GamePlayer* GamePlayer::m_GamePlayer = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&GamePlayer::ResetStatics);
}  // namespace

void GamePlayer::ResetStatics() {
  m_GamePlayer = nullptr;
}

void GamePlayer::Awake() {
  claim_.Claim();
}

void GamePlayer::OnDestroy() {
  claim_.Release();
}
