#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {
// Handles, not pointers: a collider whose object is torn down without its
// OnDisable (a scene dropped whole) then reads null and is skipped.
std::vector<Handle<Collider>>& Registry() {
  static std::vector<Handle<Collider>> registry;
  return registry;
}
const bool kRegistered = StaticState::Register(&Collider::ResetRegistry);
}  // namespace

Collider* RaycastHit::collider() const {
  return collider_.Get();
}

Transform* RaycastHit::transform() const {
  Collider* c = collider();
  return c != nullptr ? &c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
  Collider* c = collider();
  return c != nullptr ? &c->gameObject() : nullptr;
}

void Collider::OnEnable() {
  (void)kRegistered;
  Registry().emplace_back(this);
}

void Collider::OnDisable() {
  auto& r = Registry();
  const Handle<Collider> me(this);
  r.erase(std::remove(r.begin(), r.end(), me), r.end());
}

std::vector<Collider*> Collider::Active() {
  std::vector<Collider*> out;
  VisitActive([&](Collider& c) { out.push_back(&c); });
  return out;
}

void Collider::VisitActive(FunctionRef<void(Collider&)> visit) {
  auto& r = Registry();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    Collider* c = r[i].Get();
    if (c == nullptr)
      continue;
    r[kept++] = r[i];
    if (c->isActiveAndEnabled())
      visit(*c);
  }
  r.resize(kept);
}

void Collider::ResetRegistry() {
  Registry().clear();
}

}  // namespace engine
