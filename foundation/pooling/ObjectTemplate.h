#pragma once
// An object template: a named recipe for a scene object (its children and
// components) with the placement and active state every copy starts with. Pools
// key on the template itself, so keep each template alive as long as its copies.

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

class ObjectTemplate {
 public:
  // Fills a fresh root object (already named) with children and components.
  using Builder = std::function<void(engine::GameObject& root)>;

  explicit ObjectTemplate(std::string name, Builder build = {}, bool active = true);
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  const std::string& name() const { return name_; }
  bool active() const { return active_; }
  engine::Vector3 position;
  engine::Quaternion rotation;

  // A new copy in the active scene, named after the template, at the template's
  // placement and with its active state.
  engine::GameObject* Instantiate() const;

 private:
  std::string name_;
  Builder build_;
  bool active_;
};
