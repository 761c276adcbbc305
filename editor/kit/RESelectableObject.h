#pragma once
// The pick component on the editor's meshes: a click on its object's collider asks the
// editor to select the node it names. The editor applies the pick at the start of the
// next frame, and only when the click was not on one of its panels, so a click through
// a window never changes the selection behind it.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/math/Vector3.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace DazIvoz {

class REBaseInstance;

class RESelectableObject : public engine::Component {
 public:
  // The node a click on this collider selects; set through Bind.
  REBaseInstance* REObject = nullptr;

  void Bind(REBaseInstance& instance);
  // The node while it lives, else null: a node's meshes are destroyed only at the end of
  // the frame in which the node went.
  REBaseInstance* Target() const;
  // The mouse went down over this object's collider.
  void OnMouseDown();

 private:
  std::weak_ptr<const bool> m_Lifetime;
};

// Corners of a box around colliders, in world space.
struct REColliderBounds {
  engine::Vector3 Min;
  engine::Vector3 Max;
};

// Every mesh under the object without a mesh collider gets one built from its mesh.
void REApplyMeshCollidersToObject(engine::GameObject* object);
// Every collider's object under the object without a pick component gets one naming
// the instance.
void REApplyMouseSelectorsToObject(engine::GameObject* object, REBaseInstance& instance);
// Both corners start at the origin and widen to take in every collider under the
// object, so the box always holds the origin.
REColliderBounds RECalculateColliderBounds(const engine::GameObject* object);
// What a node does to a mesh it has just made so that a click selects the node:
// colliders, their bounds (returned, taken before the mesh is placed) and the picks.
REColliderBounds REMakePickable(engine::GameObject* object, REBaseInstance& instance);

}  // namespace DazIvoz
