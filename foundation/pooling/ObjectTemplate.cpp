#include "foundation/pooling/ObjectTemplate.h"

ObjectTemplate::ObjectTemplate(std::string name, Builder build, bool active)
    : name_(std::move(name)), build_(std::move(build)), active_(active) {}

engine::GameObject* ObjectTemplate::Instantiate() const {
  engine::GameObject* copy = engine::GameObject::Create(name_);
  if (!copy)
    return nullptr;
  // Built inactive, so no component wakes before the whole copy exists.
  copy->SetActive(false);
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  if (build_)
    build_(*copy);
  copy->SetActive(active_);
  return copy;
}
