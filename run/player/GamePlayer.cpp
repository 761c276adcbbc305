#include "run/player/GamePlayer.h"

#include "platform/core/StaticState.h"

GamePlayer* GamePlayer::m_GamePlayer = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&GamePlayer::ResetStatics);
}  // namespace

void GamePlayer::ResetStatics() {
  m_GamePlayer = nullptr;
}

GamePlayer::~GamePlayer() {
  Forget();  // OnDestroy has normally done it; this covers going without the hooks
}

void GamePlayer::Awake() {
  m_GamePlayer = this;
}

void GamePlayer::OnDestroy() {
  Forget();
}

void GamePlayer::Forget() {
  if (m_GamePlayer == this) {
    m_GamePlayer = nullptr;
  }
}
