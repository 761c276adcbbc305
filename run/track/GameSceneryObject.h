#pragma once
// Animated scenery on a cell model: an animation at start, a spin about its own x
// axis, and, for a moving object bound to a cell, a crossing of that cell in step
// with the player's progress through it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"
#include "run/track/stCell.h"

class GameSceneryObject : public engine::Component {
 public:
  CellHandle CurrentCell;  // nothing in the game binds one yet
  bool IsMoving = false;
  bool IsOnCrossroad = false;
  float OffsetMultiplier = 1.0f;
  engine::Vector3 PositionOffset;
  float Rotation = 0.0f;  // degrees per second about its own x axis
  std::string AnimationToPlayOnActivate;
  std::string AnimationToPlayOnStart;
  engine::Vector3 m_Position;
  engine::Transform* m_Transform = nullptr;

  // Places the object at t (0 at the start of the cell, 1 at its end); without a
  // cell it stays where it stands.
  void UpdatePositionForTime(float t);

 protected:
  void Start() override;
  void Update() override;
};
