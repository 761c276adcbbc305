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

csVellDash::~csVellDash() {
  Forget();  // OnDestroy has normally done it; this covers going without the hooks
}

void csVellDash::Awake() {
  _Instance = this;
}

void csVellDash::OnDestroy() {
  Forget();
}

void csVellDash::Forget() {
  if (_Instance == this) {
    _Instance = nullptr;
  }
}
