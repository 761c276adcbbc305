// The obstacle's gizmos while it is selected: its tile's grid, the path from its start to
// its end position and the box around its colliders.
#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/GameObject.h"
#include "platform/render/Gizmos.h"

namespace DazIvoz {

namespace {
constexpr engine::Vector3 kAboveGround{0.0f, 0.01f, 0.0f};
}  // namespace

void REObstacleInstance::_OnPostRender() {
  TileParent._OnPostRender();
  const engine::Vector3 start = Data->StartPosition();
  const engine::Vector3 end = Data->EndPosition();
  if (!REUtility::SameValue(start, end)) {
    // The positions are the tile's own; the line goes where the obstacle moves, on the
    // tile wherever the tile stands.
    const engine::Transform* tile = TileParent.GetCurrentTransform();
    auto onTile = [tile](engine::Vector3 p) {
      return tile != nullptr ? tile->TransformPoint(p) : p;
    };
    engine::Gizmos::SetColor(RESettings::LineObstaclePositionColor);
    engine::Gizmos::DrawLine(onTile(start) + kAboveGround, onTile(end) + kAboveGround);
  }
  const engine::Vector3 at = _GetWorldPosition() + kAboveGround;
  const engine::Vector3 size = m_Bounds.Max - m_Bounds.Min;
  engine::Gizmos::SetColor(RESettings::BoundsColor);
  engine::Gizmos::DrawWireCube(at + m_Bounds.Min + size * 0.5f, size);
}

}  // namespace DazIvoz
