#pragma once
// An object template: a named recipe for a scene object (its children and
// components) with the placement and active state every copy starts with. Pools
// key on the template itself, so keep each template alive as long as its copies;
// the templates loaded by path (TemplateStore.h) live for the whole process.

#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace engine {

class ObjectTemplate {
 public:
  // Fills a fresh root object (already named, placed and inactive) with children
  // and components.
  using Builder = std::function<void(GameObject& root)>;

  explicit ObjectTemplate(std::string name, Builder build = {}, bool active = true);
  ObjectTemplate(const ObjectTemplate&) = delete;
  ObjectTemplate& operator=(const ObjectTemplate&) = delete;

  const std::string& name() const { return name_; }
  bool active() const { return active_; }
  Vector3 position;
  Quaternion rotation;

  // A new copy in the active scene, named after the template, at the template's
  // placement (or the one given) and with its active state. Every copy is built
  // afresh from the recipe: copies share nothing they could change.
  GameObject* Instantiate() const { return Instantiate(position, rotation); }
  GameObject* Instantiate(Vector3 at, Quaternion turned) const;

 protected:
  void SetRecipe(Builder build, bool active) {
    build_ = std::move(build);
    active_ = active;
  }

 private:
  std::string name_;
  Builder build_;
  bool active_;
};

}  // namespace engine
