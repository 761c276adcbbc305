// The tile's grid, drawn over the view after the camera renders while the tile or one of
// its objects is selected.
#include "editor/kit/RESettings.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/GameObject.h"
#include "platform/render/Gizmos.h"

namespace DazIvoz {

namespace {
constexpr float kTileSize = 39.99f;
constexpr float kHalfTile = kTileSize / 2.0f;
constexpr float kAboveGround = 0.01f;
}  // namespace

void RETileInstance::_OnPostRender() {
  const float step = RESettings::Gridstep;
  // A step of nothing would lay lines for ever.
  if (TileMesh == nullptr || !(step > 0.0f))
    return;
  const engine::Vector3 mesh = TileMesh->transform().position();
  const engine::Vector3 origin{mesh.x - kHalfTile, m_Position.y + kAboveGround, mesh.z - kHalfTile};
  engine::Gizmos::SetColor(RESettings::GridColor);
  for (float s = 0.0f; s < kTileSize; s += step) {
    engine::Gizmos::DrawLine({origin.x + s, origin.y, origin.z},
                             {origin.x + s, origin.y, origin.z + kTileSize});
    engine::Gizmos::DrawLine({origin.x, origin.y, origin.z + s},
                             {origin.x + kTileSize, origin.y, origin.z + s});
  }
}

}  // namespace DazIvoz
