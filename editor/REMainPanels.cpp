// The editor's panels: on the desktop the workspace hierarchy, the inspector of the
// selection, the poly-count warning and the live-device panel in a corner, besides the
// toolbox and the windows; on a phone the live-device panel alone (download the level,
// set the test speed, play). Also the frame step's poly window behind the warning.
#include <algorithm>
#include <cstdio>

#include "editor/REMain.h"
#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "editor/server/REDataStore.h"
#include "editor/windows/BaseWindow.h"
#include "platform/device/Device.h"
#include "platform/gui/Gui.h"

namespace DazIvoz {

namespace {

constexpr float kTestSpeedLow = 0.4f;
constexpr float kTestSpeedHigh = 0.9f;
constexpr float kTestSpeedThumb = 0.1f;
// The desktop's live-device corner, right of the toolbox at the top of the view.
constexpr engine::gui::Rect kDesktopDevicePanel{RESettings::ToolboxWidth + 8.0f, 8.0f, 300.0f,
                                                100.0f};
static_assert(kDesktopDevicePanel.y + kDesktopDevicePanel.height + 8.0f ==
                  RESettings::InspectorHighestTop,
              "an inspector on a short screen keeps below the live-device corner");

// The local time of the last download as "yyyy-MM-dd HH:mm:ss".
std::string LocalTimeText(const engine::DateTime& time) {
  std::string text = time.ToIsoString().substr(0, 19);
  std::replace(text.begin(), text.end(), 'T', ' ');
  return text;
}

}  // namespace

void REMain::DrawDesktopPanels() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  DrawToolbox();
  DrawHierarchy();
  // The inspectors share one place: the one shown is the latest selected object's.
  if (!m_SelectedHierarchyObjects.empty())
    DrawInspectorWindow(m_SelectedHierarchyObjects.back().get());
  DrawPolyCountWarning();
  // The phone's test panel, small: the download, the test speed and "Play!" are of use
  // at the desk too, and in this corner they cover no other panel.
  gui.BeginArea(kDesktopDevicePanel, true);
  DrawLiveDevicePanel(kDesktopDevicePanel.width, kDesktopDevicePanel.height, true);
  gui.EndArea();
  BaseWindow::DrawAllWindows();
  DrawQuitQuestion();
  HasInteractedWithGUILastFrame = HasInteractedWithGUILastFrame || gui.MouseOverGui();
}

std::vector<engine::gui::Rect> REMain::FixedPanelRects() const {
  std::vector<engine::gui::Rect> panels{kDesktopDevicePanel};
  if (!m_SelectedHierarchyObjects.empty()) {
    const engine::gui::Rect body = REBaseInstance::InspectorWindowRect();
    const float h = static_cast<float>(engine::Device::ScreenHeight());
    panels.push_back({body.x, h - RESettings::InspectorHeightOn(h), body.width,
                      RESettings::InspectorHeightOn(h)});
  }
  return panels;
}

bool REMain::DrawHierarchy() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  const float left = w - RESettings::HierarchyWidth;
  const float width = static_cast<float>(RESettings::HierarchyWidth);
  gui.BeginArea({left, 0, width, static_cast<float>(RESettings::WindowHeaderHeight)}, true);
  gui.Label(nullptr, "Workspace", engine::gui::kYellow);
  gui.EndArea();
  gui.BeginArea({left, static_cast<float>(RESettings::WindowHeaderHeight), width,
                 h - RESettings::WindowHeaderHeight},
                true);
  gui.BeginScrollView("workspace", h - RESettings::WindowHeaderHeight - 16);
  if (m_WorkspaceSegments.empty() && m_WorkspaceTiles.empty())
    gui.Label(
        nullptr,
        "Add a new Segment / Tile to the workspace to get started. Use the toolbar to do so.");
  for (const auto& segment : m_WorkspaceSegments)
    if (RESegmentLayout* layout = LayoutOf(*segment))
      layout->_DrawGUIInHierarchy(0);
  for (const auto& tile : m_LooseTileNodes) {
    tile->CurrentParent = nullptr;
    tile->_DrawGUIInHierarchy(0);
  }
  gui.EndScrollView();
  gui.EndArea();
  return REUtility::GUIMouseInside({left, 0, width, h});
}

void REMain::DrawInspectorWindow(REBaseInstance* object) {
  if (object == nullptr)
    return;
  // A segment's inspector is its layout's, which knows the tiles shown.
  object = ShownNodeOf(object);
  if (object != nullptr && object->_DrawInspectorWindow())
    HasInteractedWithGUILastFrame = true;
}

void REMain::DrawPolyCountWarning() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  m_PolyWarning = false;
  bool open = false;
  for (const auto& segment : m_MasterSegments) {
    const int count = segment->MaxPolyCount();
    if (count <= RESettings::PolyCountWarning)
      continue;
    m_PolyWarning = true;
    if (!open) {
      // Below the live-device corner, down to where an inspector's header begins.
      const float w = static_cast<float>(engine::Device::ScreenWidth());
      const float h = static_cast<float>(engine::Device::ScreenHeight());
      const float left = kDesktopDevicePanel.x;
      const float top = kDesktopDevicePanel.y + kDesktopDevicePanel.height + 8;
      const float bottom = h - RESettings::InspectorHeightOn(h) - 8;
      gui.BeginArea(
          {left, top, w - left - RESettings::HierarchyWidth - 8, std::max(bottom - top, 60.0f)},
          false);
      gui.Label(nullptr, "####### Poly counts high on following segments ####### ",
                engine::gui::kWhite);
      open = true;
    }
    gui.Label(nullptr, "'" + segment->Name() + "' Sequential Poly Count: " + std::to_string(count),
              count > RESettings::PolyCountError ? engine::gui::kRed : engine::gui::kYellow);
  }
  if (open)
    gui.EndArea();
}

void REMain::UpdatePolyWindow() {
  for (const auto& segment : m_WorkspaceSegments)
    if (const RESegmentLayout* layout = LayoutOf(*segment))
      segment->SetMaxPolyCount(layout->GetMaxPolys(RESettings::NumTilesToCheckForLimits));
}

void REMain::DrawLiveDevicePanel(float width, float height, bool compact) {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  // On the phone the label lies over the bar, as laid out for a finger; the desktop's
  // corner stacks them.
  const engine::gui::Rect bar =
      compact ? engine::gui::Rect{4, 28, width - 8, 20}
              : engine::gui::Rect{0.2f * width, 0.2f * height, 0.6f * width, 0.3f * height};
  const engine::gui::Rect label =
      compact ? engine::gui::Rect{4, 4, width - 8, 20}
              : engine::gui::Rect{0.2f * width, 0.3f * height, 0.6f * width, 0.3f * height};
  const engine::gui::Rect play = compact ? engine::gui::Rect{4, 54, width - 8, height - 58}
                                         : engine::gui::Rect{0, height / 2, width, height / 2};
  if (REDataStore::IsDownloadingNewData) {
    gui.Label(&label, "Downloading");
    return;
  }
  if (!m_HasEverDownloaded) {
    const engine::gui::Rect all = compact ? engine::gui::Rect{4, 4, width - 8, height - 8}
                                          : engine::gui::Rect{0, 0, width, height};
    if (gui.Button(&all, "Download"))
      PendingGUIOperations.push_back([] { REDataStore::Instance().Load(); });
    return;
  }
  TestingSpeed =
      gui.HorizontalScrollbar(bar, TestingSpeed, kTestSpeedThumb, kTestSpeedLow, kTestSpeedHigh);
  std::string speed;
  if (TestingSpeed > kTestSpeedLow) {
    IsIncrementingSpeed = false;
    char text[32];
    std::snprintf(text, sizeof text, "Speed: %.3f", static_cast<double>(TestingSpeed));
    speed = text;
  } else {
    IsIncrementingSpeed = true;
    speed = "Speed: Incrementing";
  }
  gui.Label(&label, speed);
  if (gui.Button(&play, "Play! " + LocalTimeText(m_LastUpdateTime)))
    PendingGUIOperations.push_back([this] { StartTest(); });
}

}  // namespace DazIvoz
