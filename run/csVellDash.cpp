#include "run/csVellDash.h"

#include "platform/core/StaticState.h"
#include "run/player/GamePlayer.h"

csVellDash* csVellDash::_Instance = nullptr;

namespace {
const bool kRegistered = engine::StaticState::Register(&csVellDash::ResetStatics);
}  // namespace

void csVellDash::ResetStatics() {
  _Instance = nullptr;
}

void csVellDash::Awake() {
  claim_.Claim();
}

void csVellDash::OnDestroy() {
  claim_.Release();
}
