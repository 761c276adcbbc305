/*
 * Defines the unlock event and, during static initialisation, registers the reset that empties it.
 */
#include "shared/progress/ProgressSounds.h"

#include "platform/core/StaticState.h"

engine::Event<> ProgressSounds::PlayUIUnlock;

namespace {
const bool kRegistered = engine::StaticState::Register(&ProgressSounds::Reset);
}  // namespace

void ProgressSounds::Reset() {
  PlayUIUnlock.UnsubscribeAll();
}
