// The tile node's hierarchy row and inspector: its name and polygon counts, the rename,
// the cell type, the buttons that add obstacles, power-ups and coins, the moves within
// its segment and the way out of the segment or the workspace.
#include <algorithm>
#include <memory>

#include "editor/REMain.h"
#include "editor/kit/REGUIEnumList.h"
#include "editor/kit/REUtility.h"
#include "editor/models/RESegmentInstance.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RETileInstance.h"
#include "editor/windows/NameDialogs.h"
#include "shared/enums/EnumNames.h"

namespace DazIvoz {

namespace {

template <class Nodes, class Model>
REBaseInstance* NodeOf(const Nodes& nodes, const std::shared_ptr<Model>& model) {
  for (const auto& node : nodes)
    if (node->Data == model)
      return node.get();
  return nullptr;
}

// The node leaves the selection before its model goes, since the model's removal notice
// drops the node.
template <class Node, class Remove>
void QueueRemoval(Node& node, Remove remove) {
  node.QueueWhileAlive([&node, model = node.Data, remove] {
    if (REEditorHost* host = REEditorHost::Current())
      host->UnselectObjectIfSelected(node);
    remove(model);
  });
}

void AddPolys(std::vector<std::pair<std::string, int>>& table, const std::string& category,
              int count) {
  auto found = std::find_if(table.begin(), table.end(),
                            [&](const auto& entry) { return entry.first == category; });
  if (found == table.end())
    table.emplace_back(category, count);
  else
    found->second += count;
}

}  // namespace

void RETileInstance::_DrawGUIInHierarchy(int level) {
  DrawHierarchyRow(level, true);
}

void RETileInstance::_DrawExpandedGUI(int level) {
  if (!_Expanded)
    return;
  for (const auto& powerup : EditorPowerups.Nodes)
    powerup->_DrawGUIInHierarchy(level);
  for (const auto& obstacle : EditorObstacles)
    obstacle->_DrawGUIInHierarchy(level);
  for (const auto& coin : EditorCoins.Nodes)
    coin->_DrawGUIInHierarchy(level);
  for (const auto& coinSet : EditorCoinSets.Nodes)
    coinSet->_DrawGUIInHierarchy(level);
  for (const auto& coinCurve : EditorCoinCurves.Nodes)
    coinCurve->_DrawGUIInHierarchy(level);
}

void RETileInstance::_OnClickedInHeirarchy() {
  SelectedIndex = IndexOnDraw;
  REBaseInstance::_OnClickedInHeirarchy();
}

std::vector<std::pair<std::string, int>> RETileInstance::PolyCounts() const {
  std::vector<std::pair<std::string, int>> table;
  AddPolys(table, "Scenery", _PolyCount);
  for (const auto& coin : EditorCoins.Nodes)
    AddPolys(table, "Coins", coin->_PolyCount);
  for (const auto& coinSet : EditorCoinSets.Nodes)
    AddPolys(table, "Coins", coinSet->_PolyCount);
  for (const auto& coinCurve : EditorCoinCurves.Nodes)
    AddPolys(table, "Coins", coinCurve->_PolyCount);
  for (const auto& obstacle : EditorObstacles)
    AddPolys(table, std::string(NameOf(obstacle->Data->ObsType()).value_or("?")),
             obstacle->_PolyCount);
  for (const auto& powerup : EditorPowerups.Nodes)
    AddPolys(table, "Powerups", powerup->_PolyCount);
  return table;
}

void RETileInstance::SelectChildObject(REBaseInstance& child) {
  _Expanded = true;
  if (REUtility::ShiftHeld())
    child._OnClickedInHeirarchy();
}

void RETileInstance::RemoveChild(REBaseInstance& child) {
  if (auto* obstacle = dynamic_cast<REObstacleInstance*>(&child))
    RemoveFromTile(*obstacle);
  else if (auto* powerup = dynamic_cast<REPowerupInstance*>(&child))
    RemoveFromTile(*powerup);
  else if (auto* coin = dynamic_cast<RECoinInstance*>(&child))
    RemoveFromTile(*coin);
  else if (auto* coinSet = dynamic_cast<RECoinSetInstance*>(&child))
    RemoveFromTile(*coinSet);
  else if (auto* coinCurve = dynamic_cast<RECoinCurveInstance*>(&child))
    RemoveFromTile(*coinCurve);
}

void RETileInstance::RemoveFromTile(REPowerupInstance& powerup) {
  QueueRemoval(powerup, [tile = Data](const auto& model) { tile->RemovePowerup(model); });
}
void RETileInstance::RemoveFromTile(RECoinInstance& coin) {
  QueueRemoval(coin, [tile = Data](const auto& model) { tile->RemoveCoin(model); });
}
void RETileInstance::RemoveFromTile(RECoinSetInstance& coinSet) {
  QueueRemoval(coinSet, [tile = Data](const auto& model) { tile->RemoveCoinSet(model); });
}
void RETileInstance::RemoveFromTile(RECoinCurveInstance& coinCurve) {
  QueueRemoval(coinCurve, [tile = Data](const auto& model) { tile->RemoveCoinCurve(model); });
}

namespace {

// Queues the creation of a child on the tile; the tile opens in the hierarchy to show
// it, and with Shift held the new child is selected.
template <class Nodes, class Create>
void QueueCreation(RETileInstance& tile, const Nodes& nodes, Create create) {
  tile.QueueWhileAlive([&tile, &nodes, create] {
    const auto model = create(*tile.Data);
    if (REBaseInstance* node = NodeOf(nodes, model))
      tile.SelectChildObject(*node);
  });
}

}  // namespace

bool RETileInstance::_DrawInspectorWindow() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  BeginInspector("Tile Inspector");

  gui.BeginHorizontal();
  gui.Label(nullptr, Data->Name);
  gui.Label(nullptr, "Polys: " + std::to_string(_GetPolyCountIncludingChildren()));
  if (gui.Button(nullptr, "Rename"))
    QueueGUIOperation([name = Data->Name] {
      auto* dialog = BaseWindow::GetWindow<RenameDialog>();
      dialog->IsTile = true;
      dialog->OriginalName = name;
      dialog->Open();
    });
  gui.EndHorizontal();

  gui.Space(16);
  gui.BeginHorizontal();
  gui.Label(nullptr, "Type:");
  enCellType type = Data->Type();
  if (REEnumList("type", Data->Type(), type))
    Data->SetType(type);
  gui.EndHorizontal();

  gui.Space(16);
  gui.BeginHorizontal();
  if (gui.Button(nullptr, "+ Powerup"))
    QueueCreation(*this, EditorPowerups.Nodes, [](RETileData& t) { return t.CreateNewPowerup(); });
  if (gui.Button(nullptr, "+ Obstacle"))
    QueueCreation(*this, EditorObstacles, [](RETileData& t) { return t.CreateNewObstacle(); });
  gui.EndHorizontal();
  gui.BeginHorizontal();
  if (gui.Button(nullptr, "+ Coin Set"))
    QueueCreation(*this, EditorCoinSets.Nodes, [](RETileData& t) { return t.CreateNewCoinSet(); });
  if (gui.Button(nullptr, "+ Coin Curve"))
    QueueCreation(*this, EditorCoinCurves.Nodes,
                  [](RETileData& t) { return t.CreateNewCoinCurve(); });
  if (gui.Button(nullptr, "+ Coin"))
    QueueCreation(*this, EditorCoins.Nodes, [](RETileData& t) { return t.CreateNewCoin(); });
  gui.EndHorizontal();

  // A loose tile has no segment to move in: the moves do nothing for it.
  gui.Space(16);
  gui.BeginHorizontal();
  if (gui.Button(nullptr, "Move Up List"))
    MoveUpParentSegmentList();
  if (gui.Button(nullptr, "Move Down List"))
    MoveDownParentSegmentList();
  gui.EndHorizontal();

  gui.Space(32);
  if (LayoutParent != nullptr) {
    // The node's own place goes, even in a segment that holds the tile twice.
    if (gui.Button(nullptr, "Remove Tile From Segment"))
      RemoveFromParentSegment();
  } else if (gui.Button(nullptr, "Remove Tile From Workspace")) {
    QueueWhileAlive([this] {
      UnselectWithChildren();
      // A copy: the removal drops this node, and with it its own pointer to the model.
      const std::shared_ptr<RETileData> data = Data;
      if (REMain::Instance != nullptr)
        REMain::Instance->RemoveFromWorkspace(data);
    });
  }

  // Last, so that a row a new kind of object adds moves none of the buttons above.
  gui.Space(16);
  for (const auto& [category, count] : PolyCounts())
    gui.Label(nullptr, category + ": " + std::to_string(count));
  return EndInspector();
}

}  // namespace DazIvoz
