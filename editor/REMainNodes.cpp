// The controller as the nodes' host: selection of nodes it does not own, the queue of
// deferred work, and the keys a selected node edits with each frame.
#include <algorithm>

#include "editor/REMain.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"

namespace DazIvoz {

RESegmentLayout* REMain::LayoutOf(const RESegmentInstance& segment) const {
  for (const auto& layout : m_SegmentLayouts)
    if (&layout->Segment == &segment)
      return layout.get();
  return nullptr;
}

REBaseInstance* REMain::ShownNodeOf(REBaseInstance* object) const {
  if (auto* segment = dynamic_cast<RESegmentInstance*>(object))
    return LayoutOf(*segment);
  return object;
}

void REMain::SetSelectedHeirarchyObject(REBaseInstance& node) {
  // A segment's row selects the segment, which the workspace owns: it is selected as
  // such, so that it stays selected while nodes come and go.
  for (const auto& segment : m_WorkspaceSegments)
    if (segment.get() == &node)
      return SetSelectedHeirarchyObject(std::shared_ptr<REBaseInstance>(segment));
  // A node lives in its parent's list; the selection only points at it (an empty owner),
  // and a node is unselected before its list drops it.
  SetSelectedHeirarchyObject(std::shared_ptr<REBaseInstance>(std::shared_ptr<void>(), &node));
}

void REMain::UnselectObjectIfSelected(REBaseInstance& node) {
  UnselectObjectIfSelected(&node);
}

bool REMain::IsObjectSelected(const REBaseInstance& node) const {
  return IsObjectSelected(&node);
}

void REMain::DropNodeSelection() {
  std::erase_if(m_SelectedHierarchyObjects, [](const auto& o) {
    if (o.use_count() != 0)
      return false;
    o->_Selected = false;
    return true;
  });
}

void REMain::QueueGUIOperation(std::function<void()> operation) {
  PendingGUIOperations.push_back(std::move(operation));
}

REKeys REMain::ReadKeys() {
  using engine::Input;
  using engine::KeyCode;
  static constexpr std::pair<KeyCode, REKey> kMap[] = {
      {KeyCode::W, REKey::W},
      {KeyCode::A, REKey::A},
      {KeyCode::S, REKey::S},
      {KeyCode::D, REKey::D},
      {KeyCode::R, REKey::R},
      {KeyCode::F, REKey::F},
      {KeyCode::Q, REKey::Q},
      {KeyCode::E, REKey::E},
      {KeyCode::LeftBracket, REKey::LeftBracket},
      {KeyCode::RightBracket, REKey::RightBracket},
      {KeyCode::Comma, REKey::Comma},
      {KeyCode::Period, REKey::Period},
      {KeyCode::Minus, REKey::Minus},
      {KeyCode::Equals, REKey::Equals},
      {KeyCode::UpArrow, REKey::UpArrow},
      {KeyCode::DownArrow, REKey::DownArrow},
      {KeyCode::LeftArrow, REKey::LeftArrow},
      {KeyCode::RightArrow, REKey::RightArrow},
  };
  REKeys keys;
  for (const auto& [code, key] : kMap) {
    if (Input::GetKeyDown(code))
      keys.Press(key);
    else if (Input::GetKey(code))
      keys.Hold(key);
  }
  keys.Shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  keys.CommandControl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  keys.TextFieldFocused = engine::gui::Current().TextFieldFocused();
  return keys;
}

void REMain::UpdateSelectedNodes(float dt, const REKeys& keys) {
  // A copy: a node's edit may queue a change to the selection, never make one now.
  const auto selected = m_SelectedHierarchyObjects;
  for (const auto& node : selected)
    node->_Update(dt, keys);
}

}  // namespace DazIvoz
