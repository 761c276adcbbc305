// The GUI every node kind shares: its hierarchy row, its inspector's header and body.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "editor/kit/RESettings.h"
#include "editor/kit/REUtility.h"
#include "editor/nodes/REBaseInstance.h"
#include "editor/nodes/REEditorHost.h"
#include "platform/device/Device.h"

namespace DazIvoz {

namespace {

// The header bar and the body below it share this width and kRightOffset, so the two areas line up
// as one window.
constexpr float kHeaderWidth = RESettings::InspectorWidth;
// The inspector stands left of the hierarchy column, its own width again from the edge.
constexpr float kRightOffset = RESettings::HierarchyWidth + RESettings::InspectorWidth;

// A control id of this node's own, for controls whose text every node shares.
std::string NodeId(const void* node) {
  // The node's address keeps the fold buttons of different rows apart, since many of them show the
  // same "+" or "-".
  return "##" + std::to_string(reinterpret_cast<std::uintptr_t>(node));
}

}  // namespace

// Covers the body only; the header bar sits directly above it. If InspectorHeightOn gave 500 on a
// screen 1000 high and the header took 20, the header would span y 500 to 520 and the body 520 to
// 1000.
engine::gui::Rect REBaseInstance::InspectorWindowRect() {
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  const float body = RESettings::InspectorHeightOn(h) - RESettings::WindowHeaderHeight;
  return {w - kRightOffset, h - body, static_cast<float>(RESettings::InspectorWidth), body};
}

void REBaseInstance::QueueGUIOperation(std::function<void()> operation) {
  if (REEditorHost* host = REEditorHost::Current())
    host->QueueGUIOperation(std::move(operation));
}

// The queued work runs in a later frame, when the node may already be destroyed. The weak pointer
// to _Lifetime expires with the node, so the work is then skipped instead of using a dead object.
void REBaseInstance::QueueWhileAlive(std::function<void()> operation) const {
  QueueGUIOperation([alive = std::weak_ptr<const bool>(_Lifetime), work = std::move(operation)] {
    if (!alive.expired())
      work();
  });
}

void REBaseInstance::_DrawInspectorHeader(const std::string& inspectorName) {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  const float w = static_cast<float>(engine::Device::ScreenWidth());
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  gui.BeginArea({w - kRightOffset, h - RESettings::InspectorHeightOn(h), kHeaderWidth,
                 static_cast<float>(RESettings::WindowHeaderHeight)},
                true);
  gui.BeginHorizontal();
  gui.Label(nullptr, inspectorName, engine::gui::kYellow);
  if (gui.Button(nullptr, "_"))
    _RequestUnselect();
  gui.EndHorizontal();
  gui.EndArea();
}

// Leaves an area and a scroll view open, so each call must be matched by EndInspector, which
// closes them in reverse order.
void REBaseInstance::BeginInspector(const std::string& title) {
  _DrawInspectorHeader(title);
  engine::gui::GuiBackend& gui = engine::gui::Current();
  const engine::gui::Rect body = InspectorWindowRect();
  gui.BeginArea(body, true);
  gui.BeginScrollView("inspector", body.height - 16);
}

// The result tells the caller whether the mouse is over the body; the header bar is not counted.
bool REBaseInstance::EndInspector() {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.EndScrollView();
  gui.EndArea();
  return REUtility::GUIMouseInside(InspectorWindowRect());
}

void REBaseInstance::DrawHierarchyRow(int level, bool expandable, bool selected) {
  engine::gui::GuiBackend& gui = engine::gui::Current();
  gui.BeginHorizontal();
  gui.Space(static_cast<float>(RESettings::HeirarchyTabSize * level));
  if (expandable && gui.Button(nullptr, (_Expanded ? "-" : "+") + NodeId(this)))
    _Expanded = !_Expanded;
  gui.Label(nullptr, _GetHeirarchyName(), selected ? engine::gui::kYellow : engine::gui::kWhite);
  // This asks about the item drawn last, so it must directly follow the label; a control added
  // between them would take over the click.
  if (gui.LastItemClicked())
    _OnClickedInHeirarchy();
  gui.EndHorizontal();
  // _Expanded is not tested here: the call is made for a folded node too, with children one level
  // deeper.
  if (expandable)
    _DrawExpandedGUI(level + 1);
}

}  // namespace DazIvoz
