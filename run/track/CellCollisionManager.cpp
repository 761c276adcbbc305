/*
 * Keeps a cell model's blocking areas within range and draws them as wire boxes. OnDrawGizmos
 * clamps the stored areas themselves, so the corrected values stay, then builds two opposite
 * corners per area, turns them with the object and draws the box between them.
 */
#include "run/track/CellCollisionManager.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/math/Mathf.h"

void CellCollisionArea::ForceConstraints() {
  LengthStart = engine::Mathf::Clamp01(LengthStart);
  LengthEnd = engine::Mathf::Clamp01(LengthEnd);
  LeanStart = engine::Mathf::Clamp(LeanStart, -kMaxLean, kMaxLean);
  LeanEnd = engine::Mathf::Clamp(LeanEnd, -kMaxLean, kMaxLean);
}

void CellCollisionManager::OnDrawGizmos() {
  for (CellCollisionArea& area : CollisionAreas)
    area.ForceConstraints();

  constexpr engine::Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
  const engine::Vector3 pivot = transform().position();
  const engine::Quaternion rotation = transform().rotation();
  for (CellCollisionArea& area : CollisionAreas) {
    auto along = [](float t) {
      // 0 gives 19.995, 0.25 gives 9.9975 and 1 gives -19.995.
      return engine::Mathf::LerpUnclamped(kHalfCellLength, -kHalfCellLength, t);
    };
    const engine::Vector3 a = RotateAroundPoint(
        pivot + engine::Vector3(-area.LeanStart, 0.0f, along(area.LengthStart)), pivot, rotation);
    const engine::Vector3 b = RotateAroundPoint(
        pivot + engine::Vector3(-area.LeanEnd, kAreaHeight, along(area.LengthEnd)), pivot,
        rotation);
    area.color = kYellow;
    engine::Gizmos::SetColor(kYellow);
    // Turning can swap which corner is the greater on an axis, so the differences are made
    // positive.
    const engine::Vector3 size(std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z));
    engine::Gizmos::DrawWireCube((a + b) * 0.5f, size);
  }
}
