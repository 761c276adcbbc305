/*
 * Keeps a static list of handles to the zones that have started and tells whether a point lies in
 * one of them. Start adds a zone, OnDestroy takes it out, and the query walks the list up to the
 * first hit.
 */
#include "run/player/NoJumpZone.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

std::vector<engine::Handle<NoJumpZone>> NoJumpZone::_JumpZones;
int NoJumpZone::_zi = 0;

namespace {
const bool kRegistered = engine::StaticState::Register(&NoJumpZone::ResetStatics);
}  // namespace

void NoJumpZone::ResetStatics() {
  _JumpZones.clear();
  _zi = 0;
}

void NoJumpZone::Start() {
  (void)kRegistered;
  _JumpZones.emplace_back(this);
}

void NoJumpZone::OnDestroy() {
  // Entries whose zone is already gone are swept out in the same pass.
  std::erase_if(_JumpZones, [this](const engine::Handle<NoJumpZone>& zone) {
    const NoJumpZone* live = zone.Get();
    return live == nullptr || live == this;
  });
}

bool NoJumpZone::IsVectorInZone(engine::Vector3 position) const {
  if (!gameObject().activeInHierarchy())
    return false;
  // Comparing squares saves the root: with Radius 3, a point 2 away gives 4 < 9 and is inside, one
  // 3 away gives 9 < 9 and is not.
  return (position - transform().position()).sqrMagnitude() < Radius * Radius;
}

bool NoJumpZone::IsInNoJumpZone(engine::Vector3 position) {
  // The index is static, so it keeps the hit's place after the return.
  for (_zi = 0; _zi < static_cast<int>(_JumpZones.size()); ++_zi) {
    const NoJumpZone* zone = _JumpZones[static_cast<std::size_t>(_zi)].Get();
    if (zone != nullptr && zone->IsVectorInZone(position))
      return true;
  }
  return false;
}

int NoJumpZone::RegisteredCount() {
  return static_cast<int>(
      std::count_if(_JumpZones.begin(), _JumpZones.end(),
                    [](const engine::Handle<NoJumpZone>& zone) { return zone.Get() != nullptr; }));
}

void NoJumpZone::OnDrawGizmos() {
  const engine::Vector3 centre = transform().position();
  engine::Gizmos::DrawWireSphere(centre, Radius);
  // An edge of twice the radius makes the cube just enclose the sphere.
  engine::Gizmos::DrawWireCube(centre, engine::Vector3(2.0f, 2.0f, 2.0f) * Radius);
}
