/*
 * Brings the registered AnimationSpeed components into line with the game's state, doing at most
 * one kind of work per frame. Update compares the game's state with what it last applied, kept in
 * paused and currentSpeed, and picks one operation. ForEach then runs that operation on the live
 * entries of the shared static list.
 */
#include "run/animation/AnimationSpeedController.h"

#include "platform/core/StaticState.h"
#include "run/animation/AnimationSpeed.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"

std::vector<engine::Handle<AnimationSpeed>> AnimationSpeedController::AnimationPauseList;

namespace {

// Registered during static initialisation, before any controller exists; Update mentions the
// constant only so that it counts as used.
const bool kRegistered = engine::StaticState::Register(&AnimationSpeedController::ResetStatics);

template <typename Operation>
void ForEach(Operation operation) {
  // The operations only set clip speeds, so the list holds still; an entry whose object
  // went without its hooks reads as none.
  for (const engine::Handle<AnimationSpeed>& entry : AnimationSpeedController::AnimationPauseList) {
    if (AnimationSpeed* speed = entry.Get())
      (speed->*operation)();
  }
}

}  // namespace

void AnimationSpeedController::ResetStatics() {
  AnimationPauseList.clear();
}

// The branches form one chain, so their order is a priority: pause, resume, changed time factor,
// tutorial. A factor that changes during a pause waits: the first frame after it only resumes, and
// the next finds currentSpeed different and applies it.
void AnimationSpeedController::Update() {
  (void)kRegistered;
  if (GameData::GameState == GameState::Pause) {
    // The flag makes this run once per pause, not on each paused frame.
    if (!paused) {
      paused = true;
      ForEach(&AnimationSpeed::PauseAnimations);
    }
  } else if (paused) {
    paused = false;
    ForEach(&AnimationSpeed::ResumeAnimations);
  } else if (currentSpeed != GameData::UpdateTimeMultiplier) {
    currentSpeed = GameData::UpdateTimeMultiplier;
    ForEach(&AnimationSpeed::SlowMoAnimations);
  } else if (!PlayerData::CompletedTutorial()) {
    // Unlike the branches above, this one remembers nothing, so it repeats on each frame that
    // reaches it until the tutorial is completed.
    if (GameData::TutorialSpeed == 1.0f) {
      ForEach(&AnimationSpeed::UpdateNormalSpeed);
    } else {
      ForEach(&AnimationSpeed::UpdateTutorialSpeed);
    }
  }
}
