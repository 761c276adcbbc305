// The segment's hierarchy row (with its tiles beneath it), its inspector and its poly
// window: the polygons of the heaviest run of tiles, which the run keeps on screen at once.
#include <algorithm>
#include <memory>

#include "editor/REMain.h"
#include "editor/kit/REGUIEnumList.h"
#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "editor/models/RESegmentInstance.h"
#include "editor/nodes/REEditorHost.h"
#include "editor/nodes/RESegmentLayout.h"
#include "editor/nodes/RETileInstance.h"
#include "editor/windows/ExplorerWindows.h"
#include "editor/windows/NameDialogs.h"

namespace DazIvoz {

namespace {

// The controller's own pointer to the segment, which dialogs and the workspace take.
std::shared_ptr<RESegmentInstance> Owned(const RESegmentInstance& segment) {
  if (REMain::Instance == nullptr)
    return nullptr;
  for (const auto* list :
       {&REMain::Instance->m_WorkspaceSegments, &REMain::Instance->m_MasterSegments})
    for (const auto& held : *list)
      if (held.get() == &segment)
        return held;
  return nullptr;
}

// A spawn distance field: a text that reads as a distance of 0 or more is stored.
void SpawnField(const std::string& label, const std::string& id, std::string& text, float& shown,
                float value, void (RESegmentInstance::*set)(float), RESegmentInstance& segment) {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  if (shown != value) {
    shown = value;
    text = REUtility::JSONParsing::GeneralNumber(value);
  }
  gui.Label(nullptr, label);
  if (!gui.TextField(id, text, 40))
    return;
  const auto typed = REUtility::ParseFloat(text);
  if (typed.has_value() && *typed >= 0.0f) {
    (segment.*set)(*typed);
    shown = *typed;
  }
}

}  // namespace

int RESegmentLayout::GetPolysAtTileIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(TileNodes.size()))
    return 0;
  return TileNodes[static_cast<std::size_t>(index)]->_GetPolyCountIncludingChildren();
}

int RESegmentLayout::GetMaxPolys(int windowLength) const {
  int most = 0;
  for (int start = 0; start < static_cast<int>(TileNodes.size()); ++start) {
    int sum = 0;
    for (int i = start; i < start + windowLength; ++i)
      sum += GetPolysAtTileIndex(i);
    most = std::max(most, sum);
  }
  return most;
}

void RESegmentLayout::_OnClickedInHeirarchy() {
  // While the layout lives, its segment is in the workspace.
  QueueWhileAlive([this] {
    if (REEditorHost* host = REEditorHost::Current())
      host->SetSelectedHeirarchyObject(Segment);
  });
}

std::string RESegmentLayout::_GetHeirarchyName() const {
  return Segment._GetHeirarchyName();
}

void RESegmentLayout::_DrawGUIInHierarchy(int level) {
  // The row shows the segment's selection: a click selects the segment, not its layout.
  DrawHierarchyRow(level, true, Segment._Selected);
}

void RESegmentLayout::_DrawExpandedGUI(int level) {
  if (!_Expanded)
    return;
  for (std::size_t i = 0; i < TileNodes.size(); ++i) {
    TileNodes[i]->CurrentParent = &Segment;
    TileNodes[i]->IndexOnDraw = static_cast<int>(i);
    TileNodes[i]->_DrawGUIInHierarchy(level);
  }
}

bool RESegmentLayout::_DrawInspectorWindow() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  BeginInspector("Segment Inspector");

  gui.BeginHorizontal();
  gui.Label(nullptr, Segment.Name());
  gui.Label(nullptr, "Polys: " + std::to_string(GetMaxPolys(RESettings::NumTilesToCheckForLimits)));
  if (gui.Button(nullptr, "Rename"))
    QueueGUIOperation([name = Segment.Name()] {
      auto* dialog = BaseWindow::GetWindow<RenameDialog>();
      dialog->IsTile = false;
      dialog->OriginalName = name;
      dialog->Open();
    });
  gui.EndHorizontal();

  gui.Space(16);
  gui.BeginHorizontal();
  gui.Label(nullptr, "Type:");
  SegmentSpawnLoc location = Segment.SegmentLocation();
  if (REEnumList("location", Segment.SegmentLocation(), location)) {
    Segment.SetSegmentLocation(location);
    // A Run tile looks different in the park: the tiles are placed again.
    if (RenderParent != nullptr)
      _AddToScene(nullptr, _GetWorldPosition());
  }
  gui.EndHorizontal();

  gui.Space(16);
  gui.BeginHorizontal();
  SpawnField("Min Spawn:", "min spawn", m_MinSpawnText, m_ShownMinSpawn, Segment.MinSpawn(),
             &RESegmentInstance::SetMinSpawn, Segment);
  // A narrower gap than a phone's, so that both fields fit the inspector's width.
  gui.Space(8);
  SpawnField("Max Spawn:", "max spawn", m_MaxSpawnText, m_ShownMaxSpawn, Segment.MaxSpawn(),
             &RESegmentInstance::SetMaxSpawn, Segment);
  gui.EndHorizontal();

  gui.Space(16);
  gui.BeginHorizontal();
  if (gui.Button(nullptr, "Create New Tile"))
    QueueGUIOperation([segment = Owned(Segment)] {
      auto* dialog = BaseWindow::GetWindow<CreateTileDialog>();
      dialog->SegmentToAddTo = segment;
      dialog->Open();
    });
  if (gui.Button(nullptr, "Add Existing Tile"))
    BaseWindow::GetWindow<TileExplorerWindow>()->Open();
  gui.EndHorizontal();
  gui.Space(32);
  if (gui.Button(nullptr, "Remove Segment From Workspace"))
    QueueGUIOperation([segment = Owned(Segment)] {
      if (REMain::Instance != nullptr && segment != nullptr)
        REMain::Instance->RemoveFromWorkspace(segment);
    });
  gui.BeginHorizontal();
  gui.Label(nullptr, "Editor Use Only:");
  bool dev = Segment.IsEditorDevVersion();
  if (gui.Toggle("##editor use only", dev))
    Segment.SetIsEditorDevVersion(dev);
  gui.EndHorizontal();

  // Last, so that the row each new tile adds moves none of the buttons above.
  gui.Space(16);
  for (int i = 0; i < static_cast<int>(TileNodes.size()); ++i)
    gui.Label(nullptr,
              "Poly Count (" + std::to_string(i) + "): " + std::to_string(GetPolysAtTileIndex(i)));
  return EndInspector();
}

}  // namespace DazIvoz
