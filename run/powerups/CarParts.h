#pragma once
// The car's parts that its template names for the power-up controllers: direct children
// of the object found by name once the template has built them.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

// The child of that name, or none for an empty name or a missing part.
inline engine::GameObject* NamedPart(engine::GameObject& root, const std::string& name) {
  if (name.empty())
    return nullptr;
  engine::Transform* found = root.transform().Find(name);
  return found != nullptr ? &found->gameObject() : nullptr;
}
