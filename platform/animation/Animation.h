#pragma once
// Clip-based animation as state. The engine advances every enabled animation on an
// active object by the frame's scaled time in its animation phase (after LateUpdate),
// so a time scale of 0 freezes clips and fades alike.
//
//   anim->AddClip({"Drive", 1.0f, WrapMode::Loop});
//   anim->Play("Drive");          // at once; a clip already playing is not rewound
//   anim->CrossFade("Jump");      // fades in over kDefaultFade, the others fade out
//   anim->IsPlaying("Drive");     // true until its weight reaches 0
//
// Play and CrossFade answer false, with a warning, for a clip the component lacks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationState.h"
#include "platform/core/Component.h"

namespace engine {

class Animation : public Component {
 public:
  static constexpr float kDefaultFade = 0.3f;

  // The clip played when the component becomes active, when playAutomatically.
  std::string clip;
  bool playAutomatically = true;

  // Adds the clip, or replaces the one of the same name (its state starts afresh).
  void AddClip(AnimationClip clip);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // The state of the clip, or null.
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  // States in the order their clips were added.
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  // Plays the clip at once at full weight and stops every other; a clip already
  // playing goes on from where it is.
  bool Play(std::string_view name);
  bool Play() { return Play(clip); }
  // Fades the clip in over fadeLength seconds (starting it from the beginning
  // when it was not playing) and every other playing clip out; a clip that has
  // faded out stops. A fade of 0 or less is Play.
  bool CrossFade(std::string_view name, float fadeLength = kDefaultFade);
  // Back to time 0, playing or not; unknown names change nothing.
  void Rewind(std::string_view name);
  void Rewind();
  // Stops and rewinds the clip, or every clip.
  void Stop(std::string_view name);
  void Stop();
  // Whether the clip plays (a clip fading out still plays until its weight is 0).
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Moves every playing clip on by deltaSeconds (the engine does this each frame).
  void Advance(float deltaSeconds);
  // Advances every enabled animation on an active object.
  static void AdvanceAll(float deltaSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AnimationState* Find(std::string_view name, const char* operation);
  static void StopState(AnimationState& state);

  std::vector<std::unique_ptr<AnimationState>> states_;
};

}  // namespace engine
