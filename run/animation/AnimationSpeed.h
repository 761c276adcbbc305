#pragma once
// Keeps an animated scenery object's clips in step with the game: the scene's
// AnimationSpeedController freezes them while the game is paused, follows the game's time
// factor, and slows them further in the tutorial's slowed moments. The component joins
// the controller's list at start and leaves it when destroyed.

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class AnimationSpeed : public engine::Component {
 public:
  // One clip state of the object's animation and the speed to go back to.
  struct InternalAnimationStates {
    bool animationPaused = false;
    float animationSpeed = 0.0f;  // kept for the data; nothing reads it
    std::string state;            // the clip state's name on the animation
    float prevSpeed = 0.0f;
  };

  std::vector<InternalAnimationStates> animationStates;

  // The object's animation, looked up on first use; null without one.
  engine::Animation* Animation();

  void PauseAnimations();
  void ResumeAnimations();
  void SlowMoAnimations();
  void UpdateTutorialSpeed();
  void UpdateNormalSpeed();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The record's clip state; null once the animation or the clip is gone.
  engine::AnimationState* StateOf(const InternalAnimationStates& record);
  engine::Handle<engine::Animation> m_Animation;
};
