#pragma once
// Shows one object of a list at a time and moves on to the next every
// TimeBetweenFlashes seconds of game time, round and round.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class FlashSprite : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> ButtonsToFlashBetween;
  float TimeBetweenFlashes = 0.5f;
  int currentFrame = 0;
  float timeSinceFlash = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetShown(int index, bool shown);
};
