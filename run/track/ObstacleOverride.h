#pragma once
// On an obstacle template: the death animation, crash sound and idle sound the
// player meets at this obstacle. The template sets the defaults; a level record
// may override each for its obstacle.

#include "platform/core/Component.h"
#include "run/track/leveldata/KDObstacleDefinition.h"

class ObstacleOverride : public engine::Component {
 public:
  using AnimationType = KDObstacleDefinition::AnimationType;
  using HitSound = KDObstacleDefinition::HitSound;
  using IdleSound = KDObstacleDefinition::IdleSound;

  AnimationType animationToPlay = AnimationType::DEFAULT;
  AnimationType DefaultAnimationToPlay = AnimationType::DEFAULT;
  HitSound hitSoundToPlay = HitSound::DEFAULT;
  HitSound DefaultHitSoundToPlay = HitSound::DEFAULT;
  IdleSound idleSoundToPlay = IdleSound::DEFAULT;
  IdleSound DefaultIdleSoundToPlay = IdleSound::DEFAULT;

  void ResetAnimationToDefault() { animationToPlay = DefaultAnimationToPlay; }
  void ResetHitSoundToDefault() { hitSoundToPlay = DefaultHitSoundToPlay; }
  void ResetIdleSoundToDefault() { idleSoundToPlay = DefaultIdleSoundToPlay; }
};
