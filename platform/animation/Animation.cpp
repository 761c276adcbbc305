/*
 * Plays clips by keeping time, weight and fade in one AnimationState per clip. Play, CrossFade and
 * Stop only set those fields; Advance later applies the fade, moves the time on by the state's
 * speed and stops clips that have ended or faded out. OnEnable puts the component in a static
 * registry, which AdvanceAll walks in the engine's animation phase, and OnDisable takes it out.
 */
#include "platform/animation/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/StaticState.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

// Handles, so an animation torn down without its OnDisable reads null and is skipped.
std::vector<Handle<Animation>>& Registry() {
  static std::vector<Handle<Animation>> registry;
  return registry;
}

void AnimationPhase() {
  Animation::AdvanceAll(Time::deltaTime());
}

const bool kRegistered = [] {
  StaticState::Register([] { Registry().clear(); });
  Engine::AddSystemHook(FramePhase::Animation, &AnimationPhase);
  return true;
}();

}  // namespace

// Matches exactly, including case. On failure the mode is left untouched, so a caller can set a
// default beforehand.
bool ParseWrapMode(std::string_view text, WrapMode& mode) {
  static constexpr std::pair<std::string_view, WrapMode> kNames[] = {
      {"Default", WrapMode::Default},   {"Once", WrapMode::Once},
      {"Clamp", WrapMode::Clamp},       {"Loop", WrapMode::Loop},
      {"PingPong", WrapMode::PingPong}, {"ClampForever", WrapMode::ClampForever}};
  for (const auto& [name, value] : kNames) {
    if (name == text) {
      mode = value;
      return true;
    }
  }
  return false;
}

float AnimationState::normalizedTime() const {
  const float len = length();
  if (len <= 0.0f)
    return 0.0f;
  const float t = time / len;
  switch (wrapMode()) {
    case WrapMode::Loop:
      // Keeps the fraction: 2.25 lengths gives 0.25, and -0.25 gives 0.75 when playing backwards.
      return t - std::floor(t);
    case WrapMode::PingPong: {
      // Folds time into a cycle of two lengths, forward then back: 1.25 gives 0.75, and 2.5 gives
      // 0.5.
      const float cycle = t - 2.0f * std::floor(t / 2.0f);
      return cycle <= 1.0f ? cycle : 2.0f - cycle;
    }
    default:
      return std::clamp(t, 0.0f, 1.0f);
  }
}

void Animation::AddClip(AnimationClip newClip) {
  for (auto& state : states_) {
    if (state->name() == newClip.name) {
      // Replacing in place keeps the clip's position but destroys the old state, so pointers to it
      // from GetState dangle. Pointers to other states stay valid.
      state = std::make_unique<AnimationState>(std::move(newClip));
      return;
    }
  }
  states_.push_back(std::make_unique<AnimationState>(std::move(newClip)));
}

AnimationState* Animation::GetState(std::string_view name) {
  for (auto& state : states_)
    if (state->name() == name)
      return state.get();
  return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
  for (const auto& state : states_)
    if (state->name() == name)
      return state.get();
  return nullptr;
}

// GetState plus a warning, for Play and CrossFade; Rewind and Stop ignore unknown names silently.
AnimationState* Animation::Find(std::string_view name, const char* operation) {
  AnimationState* state = GetState(name);
  if (state == nullptr) {
    Console::Warning("Animation: " + std::string(operation) + " of clip '" + std::string(name) +
                     "', which '" + gameObject().name() + "' does not have");
  }
  return state;
}

void Animation::StopState(AnimationState& state) {
  state.enabled = false;
  state.time = 0.0f;
  state.weight = 0.0f;
  state.targetWeight_ = 0.0f;
  state.fadePerSecond_ = 0.0f;
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = Find(name, "Play");
  if (target == nullptr)
    return false;
  for (auto& state : states_)
    if (state.get() != target)
      StopState(*state);
  // Time is not set here: a stopped clip normally starts at 0 because StopState rewound it, while
  // a playing one carries on.
  target->enabled = true;
  target->weight = target->fullWeight();
  target->targetWeight_ = target->weight;
  target->fadePerSecond_ = 0.0f;
  return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
  // Written as a negation so that NaN also goes to Play.
  if (!(fadeLength > 0.0f))
    return Play(name);
  AnimationState* target = Find(name, "CrossFade");
  if (target == nullptr)
    return false;
  // Weight change per second: a fade of 0.5 seconds gives 2, so a clip at weight 0.5 reaches 0 in
  // 0.25 seconds.
  const float rate = 1.0f / fadeLength;
  for (auto& state : states_) {
    if (state.get() == target || !state->enabled)
      continue;
    state->targetWeight_ = 0.0f;
    state->fadePerSecond_ = rate;
  }
  // A target still playing, even one fading out, keeps its time and weight and fades up from there
  // without a jump.
  if (!target->enabled) {
    target->enabled = true;
    target->time = 0.0f;
    target->weight = 0.0f;
  }
  target->targetWeight_ = target->fullWeight();
  target->fadePerSecond_ = rate;
  return true;
}

void Animation::Rewind(std::string_view name) {
  if (AnimationState* state = GetState(name))
    state->time = 0.0f;
}

void Animation::Rewind() {
  for (auto& state : states_)
    state->time = 0.0f;
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* state = GetState(name))
    StopState(*state);
}

void Animation::Stop() {
  for (auto& state : states_)
    StopState(*state);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* state = GetState(name);
  return state != nullptr && state->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::Advance(float deltaSeconds) {
  if (!(deltaSeconds > 0.0f))
    return;
  for (auto& owned : states_) {
    AnimationState& s = *owned;
    if (!s.enabled)
      continue;
    if (s.fadePerSecond_ > 0.0f) {
      const float step = s.fadePerSecond_ * deltaSeconds;
      // Lands exactly on the target when one step would reach or pass it: from 0.95 towards 1 with
      // a step of 0.1, the weight becomes 1 and the fade ends.
      if (std::fabs(s.targetWeight_ - s.weight) <= step) {
        s.weight = s.targetWeight_;
        s.fadePerSecond_ = 0.0f;
      } else {
        s.weight += s.targetWeight_ > s.weight ? step : -step;
      }
      // Stops a faded-out clip before its time moves, which is when IsPlaying turns false.
      if (s.weight <= 0.0f && s.targetWeight_ <= 0.0f) {
        StopState(s);
        continue;
      }
    }
    s.time += deltaSeconds * s.speed;
    const float len = s.length();
    switch (s.wrapMode()) {
      case WrapMode::Loop:
      case WrapMode::PingPong:
        break;  // time runs on; normalizedTime folds it
      case WrapMode::ClampForever:
        // Holds the clip at its end but leaves it enabled, so it still counts as playing. The
        // inner max keeps the clamp's bounds in order if the length is negative.
        s.time = std::clamp(s.time, 0.0f, std::max(len, 0.0f));
        break;
      default:
        // A clip of length 1 stops on reaching 1.0, or on falling below 0 at negative speed.
        // StopState also rewinds it, so it does not rest on its last moment.
        if (s.time >= len || s.time < 0.0f)
          StopState(s);
        break;
    }
  }
}

void Animation::AdvanceAll(float deltaSeconds) {
  // Advancing changes no registry (a clip's end enables or disables no component), so
  // the list is walked in place, dropping the handles of animations that are gone.
  auto& r = Registry();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    Animation* a = r[i].Get();
    if (a == nullptr)
      continue;
    // Live handles slide down over dead ones. The write index never passes the read index, so no
    // unread handle is overwritten; the resize below cuts off the leftovers.
    r[kept++] = r[i];
    if (a->isActiveAndEnabled())
      a->Advance(deltaSeconds);
  }
  r.resize(kept);
}

void Animation::OnEnable() {
  (void)kRegistered;
  Registry().emplace_back(this);
  // Checking for the clip first keeps a missing one from causing Play's warning.
  if (playAutomatically && !clip.empty() && GetState(clip) != nullptr)
    Play(clip);
}

void Animation::OnDisable() {
  auto& r = Registry();
  const Handle<Animation> me(this);
  r.erase(std::remove(r.begin(), r.end(), me), r.end());
}

}  // namespace engine
