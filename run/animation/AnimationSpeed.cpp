/*
 * Keeps a record for each animation state, with its name, a paused flag and a remembered speed, to
 * stop, slow and restore clips. Start fills the records and joins the shared pause list, which
 * OnDestroy leaves. The speed methods look states up by name each time and skip those not found;
 * prevSpeed links them, since what one stores there another puts back.
 */
#include "run/animation/AnimationSpeed.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "run/animation/AnimationSpeedController.h"
#include "shared/progress/GameData.h"

engine::Animation* AnimationSpeed::Animation() {
  // Searched for again whenever the handle yields null, so the component need not exist at the
  // first call.
  if (m_Animation.Get() == nullptr)
    m_Animation = gameObject().GetComponent<engine::Animation>();
  return m_Animation.Get();
}

engine::AnimationState* AnimationSpeed::StateOf(const InternalAnimationStates& record) {
  engine::Animation* animation = Animation();
  return animation != nullptr ? animation->GetState(record.state) : nullptr;
}

void AnimationSpeed::Start() {
  if (engine::Animation* animation = Animation()) {
    for (const auto& state : animation->states()) {
      InternalAnimationStates record;
      record.state = state->name();
      animationStates.push_back(record);
    }
  }
  AnimationSpeedController::AnimationPauseList.emplace_back(this);
}

void AnimationSpeed::OnDestroy() {
  // Entries whose component has gone are swept out along with this one.
  std::erase_if(AnimationSpeedController::AnimationPauseList,
                [this](const engine::Handle<AnimationSpeed>& entry) {
                  const AnimationSpeed* live = entry.Get();
                  return live == nullptr || live == this;
                });
}

void AnimationSpeed::PauseAnimations() {
  for (InternalAnimationStates& record : animationStates) {
    engine::AnimationState* state = StateOf(record);
    // Pausing twice must not get past here, or the stopped speed of 0 could be stored as the one
    // to restore.
    if (state == nullptr || record.animationPaused)
      continue;
    record.animationPaused = true;
    // A pause in a tutorial slow-down keeps the speed from before it.
    if (GameData::TutorialSpeed == 1.0f)
      record.prevSpeed = state->speed;
    state->speed = 0.0f;
  }
}

void AnimationSpeed::ResumeAnimations() {
  for (InternalAnimationStates& record : animationStates) {
    engine::AnimationState* state = StateOf(record);
    if (state == nullptr || !record.animationPaused)
      continue;
    record.animationPaused = false;
    state->speed = record.prevSpeed;
  }
}

void AnimationSpeed::SlowMoAnimations() {
  for (InternalAnimationStates& record : animationStates) {
    engine::AnimationState* state = StateOf(record);
    if (state == nullptr)
      continue;
    // Stored even for a paused clip, so that resuming it picks up this multiplier.
    record.prevSpeed = GameData::UpdateTimeMultiplier;
    // A stopped clip stays stopped.
    if (!record.animationPaused && state->speed != 0.0f)
      state->speed = record.prevSpeed;
  }
}

void AnimationSpeed::UpdateTutorialSpeed() {
  for (InternalAnimationStates& record : animationStates) {
    if (engine::AnimationState* state = StateOf(record))
      state->speed = record.prevSpeed * GameData::TutorialSpeed;
  }
}

void AnimationSpeed::UpdateNormalSpeed() {
  for (InternalAnimationStates& record : animationStates) {
    engine::AnimationState* state = StateOf(record);
    if (state == nullptr)
      continue;
    // The first call learns the authored speed.
    if (record.prevSpeed != 0.0f) {
      state->speed = record.prevSpeed;
    } else {
      // A remembered 0 is replaced by the clip's current speed instead of being applied to it.
      record.prevSpeed = state->speed;
    }
  }
}
