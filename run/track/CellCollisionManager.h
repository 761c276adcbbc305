#pragma once
// The blocking areas of a cell model, for the level designer: the editor draws
// them as yellow wire boxes around the cell. A run does not read them.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Quaternion.h"
#include "platform/render/Gizmos.h"
#include "run/track/CellCollisionArea.h"

class CellCollisionManager : public engine::Component, public engine::GizmoDrawer {
 public:
  static constexpr float kHalfCellLength = 19.995f;
  static constexpr float kAreaHeight = 0.6f;

  std::vector<CellCollisionArea> CollisionAreas;

  // Clamps every area, then draws each as the axis-aligned box spanned by its
  // two corners turned about this object's position by its rotation.
  void OnDrawGizmos() override;

  static engine::Vector3 RotateAroundPoint(engine::Vector3 point, engine::Vector3 pivot,
                                           engine::Quaternion rotation) {
    return pivot + rotation * (point - pivot);
  }
};
