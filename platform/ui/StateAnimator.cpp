/*
 * Keeps a list of named states and moves the current one's normalised time towards 1. Play picks a
 * state by name, Step advances it, and GetCurrentAnimatorStateInfo hands out a copy. The bools are
 * only stored and read back; they do not switch states.
 */
#include "platform/ui/StateAnimator.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/ui/WidgetStepper.h"

namespace engine::ui {

void StateAnimator::AddState(std::string name, float length, std::string tag) {
  states_.push_back({std::move(name), length, std::move(tag)});
}

// When two states share a name, the one added first is found.
const StateAnimator::State* StateAnimator::Find(const std::string& name) const {
  for (const State& state : states_) {
    if (state.name == name)
      return &state;
  }
  return nullptr;
}

void StateAnimator::Play(const std::string& name, float normalizedTime) {
  const State* state = Find(name);
  if (state == nullptr) {
    Console::Warning("StateAnimator: no state \"" + name + "\"");
    return;
  }
  // Kept as an index because AddState may grow the vector and move its states.
  current_ = static_cast<int>(state - states_.data());
  normalized_ = std::clamp(normalizedTime, 0.0f, 1.0f);
}

StateAnimator::StateInfo StateAnimator::GetCurrentAnimatorStateInfo(int /*layer*/) const {
  if (current_ < 0)
    return {};
  const State& state = states_[static_cast<std::size_t>(current_)];
  return {state.name, state.tag, normalized_};
}

bool StateAnimator::GetBool(const std::string& name) const {
  // A lookup with find reads an unknown name as false without adding it to the map.
  const auto found = bools_.find(name);
  return found != bools_.end() && found->second;
}

void StateAnimator::Step(float deltaTime) {
  if (current_ < 0 || normalized_ >= 1.0f)
    return;
  // A step of 0.1 s at speed 1 in a state of length 0.5 adds 0.2.
  const float length = states_[static_cast<std::size_t>(current_)].length;
  // A state of no length is over as soon as it plays.
  normalized_ = length > 0.0f ? std::min(1.0f, normalized_ + deltaTime * speed / length) : 1.0f;
}

void StateAnimator::OnEnable() {
  WidgetStepper<StateAnimator>::Add(this);
}

void StateAnimator::OnDisable() {
  WidgetStepper<StateAnimator>::Remove(this);
}

}  // namespace engine::ui
