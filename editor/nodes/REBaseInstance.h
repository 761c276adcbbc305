#pragma once
// The base of everything the editor shows: a segment, a tile and the objects on a tile.
// A node draws its hierarchy row and inspector, owns its meshes in the 3D view, edits
// its model from the keyboard while selected and draws gizmos after each render. The
// base does nothing for most of these; each kind answers what it needs. Selection and
// structural changes go through the editor host (REEditorHost.h) so that they happen at
// the start of the next frame, never while the GUI pass is drawing the lists.

#include <functional>
#include <memory>
#include <string>

#include "editor/nodes/REKeys.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/gui/Gui.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace DazIvoz {

class RECoinSetData;
class RECoinCurveData;

class REBaseInstance {
 public:
  REBaseInstance() = default;
  virtual ~REBaseInstance() = default;
  REBaseInstance(const REBaseInstance&) = delete;
  REBaseInstance& operator=(const REBaseInstance&) = delete;

  bool _Expanded = false;
  // Set and cleared only by the editor's selection.
  bool _Selected = false;
  int _PolyCount = 0;
  engine::Vector2 _InspectorScrollVector;
  // Lives exactly as long as the node: the picks on its meshes (RESelectableObject) hold
  // it weakly, as a mesh may outlive its node until the end of the frame.
  const std::shared_ptr<const bool> _Lifetime = std::make_shared<const bool>(true);

  virtual void _DrawGUIInHierarchy(int /*level*/) {}
  virtual void _DrawExpandedGUI(int /*level*/) {}
  // Whether the mouse is inside the inspector's body.
  virtual bool _DrawInspectorWindow() { return false; }
  virtual void _OnScreenSizeChanged() {}
  virtual std::string _GetHeirarchyName() const { return "Heirarchy Object"; }
  virtual void _UpdateGUIWidgets() {}
  // Queues the selection, so it changes at the start of the next frame.
  virtual void _OnClickedInHeirarchy();
  virtual void _OnGainedFocusInHeirarchy() { _OnScreenSizeChanged(); }
  virtual void _OnLostFocusInHeirarchy() {}
  virtual void _AddToScene(engine::GameObject* /*parent*/, engine::Vector3 /*position*/) {}
  virtual void _SetPosition(engine::Vector3 /*position*/) {}
  virtual void _RemoveFromScene() { _PolyCount = 0; }
  virtual void _RefreshPositions() {}
  virtual engine::Vector3 _GetWorldPosition() const { return engine::Vector3::zero(); }
  virtual void _OnPostRender() {}
  // Where children hang their meshes; null while the node has none.
  virtual engine::Transform* GetCurrentTransform() { return nullptr; }
  virtual void RemoveChild(REBaseInstance& /*child*/) {}
  virtual int _GetPolyCountIncludingChildren() const { return _PolyCount; }
  virtual void Duplicate(const RECoinSetData& /*coinSet*/) {}
  virtual void Duplicate(const RECoinCurveData& /*coinCurve*/) {}
  virtual void _Refresh() {}
  // Per-frame editing while selected, with this frame's keys.
  virtual void _Update(float /*dt*/, const REKeys& /*keys*/) {}
  // Marks the saved data that contains this node as changed; the base has none.
  virtual void _SetDirty() {}

  bool _IsSelectedInHierarchy() const;
  // What the inspector header's "_" button does: unselect this node next frame.
  void _RequestUnselect();

  // --- The GUI every kind shares (REBaseInstanceGUI.cpp).
  // The inspector's title strip, with the "_" button that unselects this node.
  virtual void _DrawInspectorHeader(const std::string& inspectorName);
  // Where every inspector's body lies: below its header, left of the hierarchy column,
  // for the screen as it is now.
  static engine::gui::Rect InspectorWindowRect();
  // Runs the operation at the start of the next frame, through the editor host; dropped
  // when no editor hosts the node.
  static void QueueGUIOperation(std::function<void()> operation);
  // The same, for work that names this node (or anything it owns): it runs only if the
  // node still lives then. A node can go before the next frame (a delete answered by the
  // level server drops a tile's or a segment's nodes), and its work goes with it.
  void QueueWhileAlive(std::function<void()> operation) const;

 protected:
  // The common hierarchy row: indented by level, an expand button when the node has
  // children to show, the label (yellow while selected), a click on which queues the
  // selection; then, while expanded, the children's rows one level deeper.
  void DrawHierarchyRow(int level, bool expandable) {
    DrawHierarchyRow(level, expandable, _Selected);
  }
  void DrawHierarchyRow(int level, bool expandable, bool selected);
  // The header and the boxed body with its scroll view; the end reports whether the
  // mouse lies inside the body.
  void BeginInspector(const std::string& title);
  bool EndInspector();
};

// The shared keyboard editing of a selected object (coins, coin sets, coin curves,
// power-ups): W/S along z, A/D along x, R/F up and down, then the lane snaps [ and ].
// D with Ctrl does not move; the caller duplicates when DuplicateRequested is set, which
// is only in the frame D goes down.
struct REObjectKeyMove {
  engine::Vector3 Position;
  bool DuplicateRequested = false;
};
// The held keys' move of one frame: W/S along z, A/D (D not with Ctrl) along x, R/F in y.
engine::Vector3 REKeyMoveVector(const REKeys& keys, float dt);
REObjectKeyMove REApplyObjectKeys(engine::Vector3 position, const REKeys& keys, float dt);

// The lane snaps, one lane at a time: 1.5 to 0 to -1.5 and back.
float RELaneSnapLeft(float x);
float RELaneSnapRight(float x);

}  // namespace DazIvoz
