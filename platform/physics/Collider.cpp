/*
 * Enters colliders in the shared broad phase when they are enabled, and takes them out when they
 * are disabled or destroyed. A shape that caches world data asks PlacementHolds before using it,
 * and a changed shape is passed on through ShapeChanged to be filed again. Visits filter what the
 * broad phase holds by active state.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/physics/BroadPhase.h"

namespace engine {

namespace {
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

Collider::~Collider() {
  BroadPhase::Shared().Remove(*this);
  // The flag pairs each Watch with one Unwatch, whether or not OnDisable ran before.
  if (watching_)
    transform().Unwatch();
}

void Collider::ShapeChanged() const {
  BroadPhase::Shared().Refile(const_cast<Collider&>(*this));
}

bool Collider::PlacementHolds(bool& valid, std::uint64_t& tick, bool sameShape) const {
  if (valid && transform().WorldStamp() <= tick && sameShape)
    return true;
  // On a first placement valid is still false, so there is no earlier shape to refile for.
  if (valid && !sameShape)
    ShapeChanged();
  // The caller must recompute after a false answer: the placement already counts as current.
  valid = true;
  tick = Transform::Clock();
  return false;
}

void Collider::OnEnable() {
  (void)kRegistered;
  BroadPhase::Shared().Add(*this);
  if (!watching_) {
    transform().Watch();
    watching_ = true;
  }
}

void Collider::OnDisable() {
  BroadPhase::Shared().Remove(*this);
  if (watching_) {
    transform().Unwatch();
    watching_ = false;
  }
}

std::vector<Collider*> Collider::Active() {
  std::vector<Collider*> out;
  VisitActive([&](Collider& c) { out.push_back(&c); });
  return out;
}

void Collider::VisitActive(FunctionRef<void(Collider&)> visit) {
  BroadPhase::Shared().All([&](Collider& c) {
    if (c.isActiveAndEnabled())
      visit(c);
  });
}

void Collider::ResetRegistry() {
  BroadPhase::Shared().Clear();
}

}  // namespace engine
