#pragma once
// The node of an object that sits at one position on its parent: a power-up, a single
// coin, a coin set or a coin curve. They share the keyboard editing of a selected object
// (REApplyObjectKeys) and the way they show: one mesh per position of the model (a coin
// set or curve has one per coin), hung under the parent's mesh. Each kind says which
// mesh, how it duplicates and what a change marks dirty.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/kit/REGUIVector3Widget.h"
#include "editor/kit/REScopedSubscription.h"
#include "editor/kit/RESelectableObject.h"
#include "editor/nodes/REBaseInstance.h"
#include "editor/nodes/REMeshLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/math/Vector3.h"

namespace DazIvoz {

template <class Model>
class REPlacedObjectInstance : public REBaseInstance {
 public:
  REPlacedObjectInstance(REBaseInstance& parent, std::shared_ptr<Model> data)
      : Data(std::move(data)), Parent(parent) {
    m_PositionSubscription.Subscribe(Data->OnPositionChanged, [this](engine::Vector3) {
      FollowModel();
      OnModelChanged();
    });
  }
  ~REPlacedObjectInstance() override { DestroyMeshes(); }

  std::shared_ptr<Model> Data;
  REBaseInstance& Parent;
  // Handles, not pointers: the parent's mesh takes these with it when it goes.
  std::vector<engine::Handle<engine::GameObject>> Meshes;

  // The parent's gizmos: the tile's grid, or an obstacle's.
  void _OnPostRender() override { Parent._OnPostRender(); }

  void _Update(float dt, const REKeys& keys) override {
    const REObjectKeyMove move = REApplyObjectKeys(Data->Position(), keys, dt);
    if (move.DuplicateRequested) {
      DuplicateIntoParent();
    }
    Data->SetPosition(move.Position);
  }

  // The arguments are the base's: the meshes hang under the parent's mesh at the model's
  // positions. A parent that shows nothing gets nothing hung under it.
  void _AddToScene(engine::GameObject* /*parent*/, engine::Vector3 /*position*/) override {
    DestroyMeshes();
    engine::Transform* under = Parent.GetCurrentTransform();
    if (under == nullptr) {
      return;
    }
    const std::string path = MeshPath();
    for (std::size_t i = 0; i < MeshPositions().size(); ++i) {
      engine::GameObject* mesh = REMeshLoader::Instantiate(path);
      if (mesh == nullptr) {
        break;  // logged once; the rest would fail the same way
      }
      // Before it is hung, so the picks name this node and not the parent's.
      REMakePickable(mesh, *this);
      mesh->transform().SetParent(under, false);
      Meshes.emplace_back(mesh);
    }
    _PolyCount = MeshPolyCount();
    _SetPosition(engine::Vector3::zero());
  }

  void _SetPosition(engine::Vector3 /*position*/) override {
    const std::vector<engine::Vector3> positions = MeshPositions();
    for (std::size_t i = 0; i < Meshes.size() && i < positions.size(); ++i) {
      if (engine::GameObject* mesh = Meshes[i].Get()) {
        mesh->transform().SetLocalPosition(positions[i]);
      }
    }
  }

  void _RemoveFromScene() override {
    DestroyMeshes();
    _PolyCount = 0;
  }

  // The middle of the meshes; without any, where the parent hangs its children.
  engine::Vector3 _GetWorldPosition() const override {
    engine::Vector3 sum;
    int shown = 0;
    for (const auto& handle : Meshes) {
      if (const engine::GameObject* mesh = handle.Get()) {
        sum = sum + mesh->transform().position();
        ++shown;
      }
    }
    if (shown > 0) {
      return sum / static_cast<float>(shown);
    }
    const engine::Transform* under = Parent.GetCurrentTransform();
    return under != nullptr ? under->position() : engine::Vector3::zero();
  }

  bool IsShown() const { return !Meshes.empty(); }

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
  // What a change of the model marks dirty.
  virtual void OnModelChanged() { Parent._SetDirty(); }
  virtual void DuplicateIntoParent() = 0;
  virtual std::string MeshPath() const = 0;
  // One mesh per position, tile-local (or local to the obstacle that carries it).
  virtual std::vector<engine::Vector3> MeshPositions() const { return {Data->Position()}; }
  virtual int MeshPolyCount() const {
    int count = 0;
    for (const auto& handle : Meshes) {
      if (const engine::GameObject* mesh = handle.Get()) {
        count += RECalculateObjectTriangleCount(*mesh);
      }
    }
    return count;
  }

  // Brings shown meshes to the model: moved, or made again when their number or kind
  // changed. Nothing while the node is not shown.
  void FollowModel(bool remake = false) {
    if (!IsShown()) {
      return;
    }
    if (remake || Meshes.size() != MeshPositions().size()) {
      _AddToScene(nullptr, engine::Vector3::zero());
    } else {
      _SetPosition(engine::Vector3::zero());
    }
  }

 private:
  void DestroyMeshes() {
    for (const auto& handle : Meshes) {
      if (engine::GameObject* mesh = handle.Get()) {
        engine::Object::Destroy(mesh);
      }
    }
    Meshes.clear();
  }

  REScopedSubscription<engine::Vector3> m_PositionSubscription;
};

}  // namespace DazIvoz
