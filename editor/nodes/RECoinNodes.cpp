#include "editor/nodes/RECoinNodes.h"

#include "editor/nodes/RETileInstance.h"

namespace DazIvoz {

namespace {

// A coin set or curve counts as four coins whatever its length, as the poly window
// always has; the window compares segments, not exact totals.
template <class Node>
int FourCoins(const Node& node) {
  const auto& meshes = node.Meshes;
  if (meshes.empty() || meshes.front().Get() == nullptr) {
    return 0;
  }
  return 4 * RECalculateObjectTriangleCount(*meshes.front().Get());
}

}  // namespace

RECoinSetInstance::RECoinSetInstance(REBaseInstance& parent, std::shared_ptr<RECoinSetData> data)
    : REPlacedObjectInstance(parent, std::move(data)) {
  auto follow = [this](auto) {
    FollowModel();
    OnModelChanged();
  };
  m_CurveSubscription.Subscribe(Data->OnCurveChanged, follow);
  m_XOffsetSubscription.Subscribe(Data->OnLaneXOffsetChanged, follow);
  m_YOffsetSubscription.Subscribe(Data->OnLaneYOffsetChanged, follow);
  m_ZOffsetSubscription.Subscribe(Data->OnLaneZOffsetChanged, follow);
}

int RECoinSetInstance::MeshPolyCount() const {
  return FourCoins(*this);
}

int RECoinCurveInstance::MeshPolyCount() const {
  return FourCoins(*this);
}

RECoinInstance::RECoinInstance(RETileInstance& parent, std::shared_ptr<RECoinData> data)
    : REPlacedObjectInstance(parent, std::move(data)), m_Tile(parent) {}

void RECoinInstance::DuplicateIntoParent() {
  m_Tile.Data->DuplicateCoin(*Data);
}

}  // namespace DazIvoz
