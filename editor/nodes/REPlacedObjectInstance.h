#pragma once
// The node of an object that sits at one position on its parent: a power-up, a single
// coin, a coin set or a coin curve. They share the keyboard editing of a selected object
// (REApplyObjectKeys); each kind says how it duplicates and what a change marks dirty.

#include <functional>
#include <memory>
#include <utility>

#include "editor/kit/REGUIVector3Widget.h"
#include "editor/kit/REScopedSubscription.h"
#include "editor/nodes/REBaseInstance.h"
#include "platform/core/math/Vector3.h"

namespace DazIvoz {

template <class Model>
class REPlacedObjectInstance : public REBaseInstance {
 public:
  REPlacedObjectInstance(REBaseInstance& parent, std::shared_ptr<Model> data)
      : Data(std::move(data)), Parent(parent) {
    m_PositionSubscription.Subscribe(Data->OnPositionChanged,
                                     [this](engine::Vector3) { OnModelChanged(); });
  }

  std::shared_ptr<Model> Data;
  REBaseInstance& Parent;

  void _Update(float dt, const REKeys& keys) override {
    const REObjectKeyMove move = REApplyObjectKeys(Data->Position(), keys, dt);
    if (move.DuplicateRequested) {
      DuplicateIntoParent();
    }
    Data->SetPosition(move.Position);
  }

  // --- The row and the position field every placed object shows.
  void _DrawGUIInHierarchy(int level) override { DrawHierarchyRow(level, false); }
  REGUIVector3Widget m_PositionWidget;

 protected:
  // The label "Position:" and the field, showing the model's position; an edit goes to
  // the model.
  void DrawPositionField() {
    m_PositionWidget.SetPosition(Data->Position());
    engine::gui::Current().Label(nullptr, "Position:");
    if (m_PositionWidget.OnDraw())
      Data->SetPosition(m_PositionWidget.Position());
  }
  // What a change of the model marks dirty; single coins are not saved and mark nothing.
  virtual void OnModelChanged() { Parent._SetDirty(); }
  virtual void DuplicateIntoParent() = 0;

 private:
  REScopedSubscription<engine::Vector3> m_PositionSubscription;
};

}  // namespace DazIvoz
