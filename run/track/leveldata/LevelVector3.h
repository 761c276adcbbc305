#pragma once
// A position or Euler rotation read from level data: offsets from a cell's origin, in
// world units, or angles in degrees.

struct LevelVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  bool operator==(const LevelVector3&) const = default;
};
