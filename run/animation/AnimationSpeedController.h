#pragma once
// The scene's one applier of the game's pace to every registered AnimationSpeed: each
// frame it pauses or resumes them with the Pause state, follows a change of the time
// factor, and during the tutorial applies its slow-downs.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AnimationSpeed;

class AnimationSpeedController : public engine::Component {
 public:
  // Every live AnimationSpeed of the process, in the order they started.
  static std::vector<engine::Handle<AnimationSpeed>> AnimationPauseList;

  bool paused = false;
  float currentSpeed = 1.0f;

  static void ResetStatics();

 protected:
  void Update() override;
};
