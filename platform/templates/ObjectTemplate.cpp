#include "platform/templates/ObjectTemplate.h"

namespace engine {

ObjectTemplate::ObjectTemplate(std::string name, Builder build, bool active)
    : name_(std::move(name)), build_(std::move(build)), active_(active) {}

GameObject* ObjectTemplate::Instantiate(Vector3 at, Quaternion turned) const {
  GameObject* copy = GameObject::Create(name_);
  if (!copy)
    return nullptr;
  // Built inactive, so no component wakes before the whole copy exists.
  copy->SetActive(false);
  copy->transform().SetPosition(at);
  copy->transform().SetRotation(turned);
  if (build_)
    build_(*copy);
  copy->SetActive(active_);
  return copy;
}

}  // namespace engine
