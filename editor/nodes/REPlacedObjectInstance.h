#pragma once
// The node of an object that sits at one position on its parent: a power-up, a single
// coin, a coin set or a coin curve. They share the keyboard editing of a selected object
// (REApplyObjectKeys); each kind says how it duplicates and what a change marks dirty.

#include <functional>
#include <memory>
#include <utility>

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

  // The parent's gizmos: the tile's grid, or an obstacle's.
  void _OnPostRender() override { Parent._OnPostRender(); }

  void _Update(float dt, const REKeys& keys) override {
    const REObjectKeyMove move = REApplyObjectKeys(Data->Position(), keys, dt);
    if (move.DuplicateRequested) {
      DuplicateIntoParent();
    }
    Data->SetPosition(move.Position);
  }

 protected:
  // What a change of the model marks dirty; single coins are not saved and mark nothing.
  virtual void OnModelChanged() { Parent._SetDirty(); }
  virtual void DuplicateIntoParent() = 0;

 private:
  REScopedSubscription<engine::Vector3> m_PositionSubscription;
};

}  // namespace DazIvoz
