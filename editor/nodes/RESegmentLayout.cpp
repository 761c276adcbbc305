/*
 * Keeps a list of tile nodes matched to a segment's tiles and shows them under one parent object,
 * which exists only while the layout is shown. Reordering changes the segment first and then
 * rebuilds the node list from it, while a removal takes out the chosen node directly. Both end in
 * the pass that works out every tile's place again, so heights stay right after any change.
 */
#include "editor/nodes/RESegmentLayout.h"

#include <algorithm>

#include "editor/models/RESegmentInstance.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace DazIvoz {

// The first sync runs while there is no parent object, so it creates nodes without adding them to
// the scene; that waits for _AddToScene.
RESegmentLayout::RESegmentLayout(RESegmentInstance& segment) : Segment(segment) {
  m_LocationSubscription.Subscribe(Segment.OnLocationChanged, [this](SegmentSpawnLoc) {
    // A shown layout is added again at its present position, so a new location changes the tiles
    // without shifting the segment.
    if (RenderParent != nullptr) {
      _AddToScene(nullptr, RenderParent->transform().position());
    }
  });
  SyncTiles();
}

RESegmentLayout::~RESegmentLayout() {
  _RemoveFromScene();
}

void RESegmentLayout::SyncTiles() {
  std::vector<std::unique_ptr<RETileInstance>> nodes;
  for (const auto& tile : Segment.Tiles()) {
    // Matching is by model pointer, and a reused node leaves a null entry that the search skips. A
    // tile listed twice therefore gets two nodes: from nodes A, B and tiles B, A, A, the first two
    // are reused and the last A is new.
    auto found = std::find_if(TileNodes.begin(), TileNodes.end(),
                              [&](const auto& node) { return node && node->Data == tile; });
    if (found != TileNodes.end()) {
      nodes.push_back(std::move(*found));
    } else {
      auto node = std::make_unique<RETileInstance>(tile, &Segment);
      node->LayoutParent = this;
      if (RenderParent != nullptr) {
        node->_AddToScene(RenderParent.Get(), engine::Vector3::zero());
      }
      nodes.push_back(std::move(node));
    }
  }
  // The nodes of tiles that left go now: nothing may keep them selected, and their
  // subscriptions to the tile models end with them.
  for (auto& left : TileNodes) {
    if (left) {
      left->UnselectWithChildren();
      left->_RemoveFromScene();
    }
  }
  // This destroys the nodes still in the old list, so unselecting them and taking them off the
  // scene has to come first.
  TileNodes = std::move(nodes);
  _RefreshPositions();
}

void RESegmentLayout::_AddToScene(engine::GameObject* parent, engine::Vector3 position) {
  if (RenderParent == nullptr) {
    RenderParent = engine::GameObject::Create(Segment.Name());
  }
  // A null parent leaves the object hanging where it already is.
  if (parent != nullptr) {
    RenderParent->transform().SetParent(&parent->transform(), false);
  }
  RenderParent->transform().SetPosition(position);
  for (std::size_t i = 0; i < TileNodes.size(); ++i) {
    TileNodes[i]->_AddToScene(RenderParent.Get(), {0.0f, 0.0f, static_cast<float>(i) * TileLength});
  }
  _RefreshPositions();
}

void RESegmentLayout::_SetPosition(engine::Vector3 position) {
  if (RenderParent != nullptr) {
    RenderParent->transform().SetPosition(position);
  }
  _RefreshPositions();
}

void RESegmentLayout::_RemoveFromScene() {
  for (const auto& node : TileNodes) {
    node->_RemoveFromScene();
  }
  if (RenderParent != nullptr) {
    engine::Object::Destroy(RenderParent.Get());
    RenderParent = nullptr;
  }
  _PolyCount = 0;
}

void RESegmentLayout::_RefreshPositions() {
  float height = 0.0f;
  for (std::size_t i = 0; i < TileNodes.size(); ++i) {
    TileNodes[i]->_SetPosition({0.0f, height, static_cast<float>(i) * TileLength});
    TileNodes[i]->_RefreshPositions();
    // The drop counts only after the hill itself is placed: flat, hill, flat gives heights 0, 0,
    // -10 at z 0, 39.99, 79.98.
    if (TileNodes[i]->Data->Type() == enCellType::Hill_Down) {
      height -= HillDrop;
    }
  }
}

engine::Vector3 RESegmentLayout::_GetWorldPosition() const {
  return RenderParent != nullptr ? RenderParent->transform().position() : engine::Vector3::zero();
}

int RESegmentLayout::_GetPolyCountIncludingChildren() const {
  int count = 0;
  for (const auto& node : TileNodes) {
    count += node->_GetPolyCountIncludingChildren();
  }
  return count;
}

void RESegmentLayout::_Refresh() {
  for (const auto& node : TileNodes) {
    node->_Refresh();
  }
}

void RESegmentLayout::_SetDirty() {
  Segment.SetIsDirty(true);
}

std::size_t RESegmentLayout::IndexOf(const RETileInstance& tile) const {
  auto found = std::find_if(TileNodes.begin(), TileNodes.end(),
                            [&](const auto& node) { return node.get() == &tile; });
  // An unknown tile gives the list's size, which callers test before using the index.
  return static_cast<std::size_t>(found - TileNodes.begin());
}

void RESegmentLayout::MoveTileUpList(const RETileInstance& tile) {
  const std::size_t index = IndexOf(tile);
  if (index < TileNodes.size()) {
    Segment.MoveTileUpList(index);
    SyncTiles();
  }
}

void RESegmentLayout::MoveTileDownList(const RETileInstance& tile) {
  const std::size_t index = IndexOf(tile);
  if (index < TileNodes.size()) {
    Segment.MoveTileDownList(index);
    SyncTiles();
  }
}

void RESegmentLayout::RemoveTileFromList(const RETileInstance& tile) {
  const std::size_t index = IndexOf(tile);
  if (index >= TileNodes.size()) {
    return;
  }
  // The segment may hold the tile more than once: the node's own place goes.
  std::unique_ptr<RETileInstance> node = std::move(TileNodes[index]);
  // The local pointer keeps the node, and so the tile argument, alive until the function returns.
  TileNodes.erase(TileNodes.begin() + static_cast<std::ptrdiff_t>(index));
  Segment.RemoveTileAt(index);
  node->UnselectWithChildren();
  node->_RemoveFromScene();
  _RefreshPositions();
}

}  // namespace DazIvoz
