/*
 * Keeps a pause count and a wanted time scale, and SetTime turns the two into the engine's scale
 * after each change.
 */
#include "run/PauseController.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

float PauseController::unpausedTime = 1.0f;
int PauseController::pauses = 0;

namespace {
const bool kRegistered = engine::StaticState::Register(&PauseController::Reset);
}  // namespace

void PauseController::Reset() {
  (void)kRegistered;
  unpausedTime = 1.0f;
  pauses = 0;
}

// The negated test refuses NaN as well as negatives. A value set during a pause is stored and
// takes effect at the last release.
void PauseController::SetTimeScale(float value) {
  // The engine refuses these; keeping one would make every later release fail too.
  if (!(value >= 0.0f)) {
    TWUtils::EditorDebug::LogError("PauseController: time scale {0} refused", value);
    return;
  }
  unpausedTime = value;
  SetTime();
}

void PauseController::SetTime() {
  engine::Time::SetTimeScale(paused() ? 0.0f : unpausedTime);
}

void PauseController::Pause(bool pause) {
  pauses += pause ? 1 : -1;
  TWUtils::EditorDebug::Log("pauses = {0}", pauses);
  if (pauses < 0)
    pauses = 0;
  SetTime();
}

void PauseController::Unpause(bool force) {
  if (force)
    pauses = 0;
  // After a forced reset this takes the count from 0 to -1; Pause brings it back to 0 and applies
  // the scale.
  Pause(false);
}
