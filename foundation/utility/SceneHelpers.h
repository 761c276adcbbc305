#pragma once
// The scene-side odd jobs of the shared library: layers and children of a
// transform, frame time by update mode, cached component look-ups, and the
// transform extensions.

#include <vector>

#include "foundation/logging/EditorDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace TWUtils {

// Frame-time modes, numbered as animators number them.
enum class UpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

class SceneHelpers {
 public:
  // The fixed physics step the physics-synchronised mode advances by.
  static constexpr float kFixedDeltaTime = 0.02f;

  // Sets the layer of each direct child's object; the object itself and deeper
  // descendants keep theirs.
  static void SetLayer(engine::Transform* transform, int layer);
  // Destroys the object of every direct child at the end of the frame. No
  // transform logs a warning.
  static void DestroyChildren(engine::Transform* transform);
  // Normal: the scaled frame time; AnimatePhysics: the fixed step; anything else:
  // the unscaled frame time.
  static float GetDT(int updateMode);

  // Fills an empty field with the owner's component of type T, then returns it.
  template <typename T>
  static T* GetComponentOfType(const engine::Component& owner, T*& field) {
    if (!field)
      field = owner.GetComponent<T>();
    return field;
  }
};

}  // namespace TWUtils

namespace Extensions::Transforms {

class TransformExtension {
 public:
  // The direct children, last child first. With includeInactive false every child
  // is listed; with true only those whose own active flag is set (the flag's name
  // says the opposite of what it does, and callers rely on what it does).
  static std::vector<engine::Transform*> AllChildren(const engine::Transform& transform,
                                                     bool includeInactive);
  // The component of type T of each transform AllChildren lists, when it has one.
  template <typename T>
  static std::vector<T*> AllChildrenOfType(const engine::Transform& transform,
                                           bool includeInactive) {
    std::vector<T*> out;
    for (engine::Transform* child : AllChildren(transform, includeInactive))
      if (T* c = child->gameObject().GetComponent<T>())
        out.push_back(c);
    return out;
  }
};

}  // namespace Extensions::Transforms
