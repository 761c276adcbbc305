/*
 * Makes an object's meshes clickable and turns a click into a selection request. REMakePickable
 * gives the meshes colliders and the colliders pick components bound to a node; OnMouseDown later
 * checks that the node still lives and passes the component to REMain, which schedules the
 * selection.
 */
#include "editor/kit/RESelectableObject.h"

#include "editor/REMain.h"
#include "foundation/logging/TWDebug.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"

namespace DazIvoz {

void RESelectableObject::Bind(REBaseInstance& instance) {
  REObject = &instance;
  m_Lifetime = instance._Lifetime;
}

// REObject is a plain pointer and may outlast its node, so the weak lifetime token decides whether
// it may be used. A component that was never bound has an empty token and gives null as well.
REBaseInstance* RESelectableObject::Target() const {
  return m_Lifetime.expired() ? nullptr : REObject;
}

void RESelectableObject::OnMouseDown() {
  REBaseInstance* target = Target();
  if (target == nullptr) {
    engine::Console::Error("This selectable object has gone seriously wrong! (" +
                           gameObject().name() + ")");
    return;
  }
  TWDebug::Log("Selected " + target->_GetHeirarchyName());
  if (REMain::Instance != nullptr)
    REMain::Instance->ScheduleSelectHeirarchyObject(*this);
}

void REApplyMeshCollidersToObject(engine::GameObject* object) {
  if (object == nullptr) {
    TWDebug::Log("NullRef: ApplyMeshCollidersToObject");
    return;
  }
  for (engine::MeshFilter* filter : object->GetComponentsInChildren<engine::MeshFilter>(true)) {
    engine::GameObject& owner = filter->gameObject();
    if (owner.GetComponent<engine::MeshCollider>() == nullptr && filter->sharedMesh() != nullptr)
      owner.AddComponent<engine::MeshCollider>(filter->sharedMesh());
  }
}

void REApplyMouseSelectorsToObject(engine::GameObject* object, REBaseInstance& instance) {
  if (object == nullptr) {
    TWDebug::Log("NullRef: ApplyMouseSelectorsToObject");
    return;
  }
  for (engine::Collider* collider : object->GetComponentsInChildren<engine::Collider>(true)) {
    engine::GameObject& owner = collider->gameObject();
    // An object that already has a pick component keeps it, so a part bound earlier to another
    // node still selects that node.
    if (owner.GetComponent<RESelectableObject>() == nullptr)
      owner.AddComponent<RESelectableObject>()->Bind(instance);
  }
}

// A single collider from (2, 1, 3) to (4, 2, 5) gives Min (0, 0, 0) and Max (4, 2, 5), and a null
// object gives the box of the origin alone.
REColliderBounds RECalculateColliderBounds(const engine::GameObject* object) {
  REColliderBounds bounds;
  if (object == nullptr)
    return bounds;
  for (const engine::Collider* collider : object->GetComponentsInChildren<engine::Collider>(true)) {
    const engine::Bounds b = collider->bounds();
    bounds.Min = engine::Vector3::Min(bounds.Min, b.min());
    bounds.Max = engine::Vector3::Max(bounds.Max, b.max());
  }
  return bounds;
}

REColliderBounds REMakePickable(engine::GameObject* object, REBaseInstance& instance) {
  // Colliders must come first: both the bounds and the pick components are worked out from the
  // colliders found under the object.
  REApplyMeshCollidersToObject(object);
  const REColliderBounds bounds = RECalculateColliderBounds(object);
  REApplyMouseSelectorsToObject(object, instance);
  return bounds;
}

}  // namespace DazIvoz
