#pragma once
// Cell-relative vectors and rotations turned into the world by a cell's
// direction. Track objects are authored for a cell running North (+z); the other
// directions turn them a quarter, three quarters or half a turn about y.

#include "platform/core/math/Vector3.h"
#include "shared/enums/CellEnums.h"

namespace CellTurning {

// North (x, y, z); East (z, y, -x); West (-z, y, x); South (-x, y, -z); the
// junction directions and None leave the vector as it is.
inline engine::Vector3 Turn(engine::Vector3 v, enCellDir direction) {
  switch (direction) {
    case enCellDir::East:
      return {v.z, v.y, -v.x};
    case enCellDir::West:
      return {-v.z, v.y, v.x};
    case enCellDir::South:
      return {-v.x, v.y, -v.z};
    default:
      return v;
  }
}

// Degrees of yaw the direction adds to an authored rotation.
inline float Yaw(enCellDir direction) {
  switch (direction) {
    case enCellDir::East:
      return 90.0f;
    case enCellDir::West:
      return 270.0f;
    case enCellDir::South:
      return 180.0f;
    default:
      return 0.0f;
  }
}

inline engine::Vector3 TurnRotation(engine::Vector3 eulerDegrees, enCellDir direction) {
  return {eulerDegrees.x, eulerDegrees.y + Yaw(direction), eulerDegrees.z};
}

}  // namespace CellTurning
