#pragma once
// Child lists of a transform.

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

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
