#pragma once
// Base of the physics shapes. A collider takes part in queries while it is
// enabled and its object is active; it uses its object's layer and tag and the
// object's transform at the moment of the query (no rigid bodies, no contact
// events: the game moves things itself and asks with ray casts and overlaps).
//
// The queries look only near themselves (BroadPhase.h): a collider is found where its
// transform and its shape put it. Moving the transform (or a parent) is followed by
// itself; a change of the shape's own settings after the collider came to the queries
// (a box's centre or size, a mesh collider's mesh) is followed once ShapeChanged is
// called, or once a query has come near it since.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FunctionRef.h"
#include "platform/core/math/Bounds.h"
#include "platform/physics/Ray.h"

namespace engine {

class Collider : public Component {
 public:
  // A trigger is found by queries only while Physics::queriesHitTriggers is on.
  bool isTrigger = false;

  // World-space axis-aligned box around the shape.
  virtual Bounds bounds() const = 0;
  // The nearest entry point within maxDistance, or nothing. A ray that starts
  // inside a solid shape does not hit it.
  virtual std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const = 0;
  // The point of the shape nearest to p (p itself when inside a box).
  virtual Vector3 ClosestPoint(Vector3 p) const = 0;

  // Every collider now taking part in queries, in the order they came to.
  static std::vector<Collider*> Active();
  // The same without a list; the visitor must not enable or disable colliders.
  static void VisitActive(FunctionRef<void(Collider&)> visit);
  static void ResetRegistry();

  ~Collider() override;
  // The shape's own settings changed: the queries look for it where it now reaches.
  void ShapeChanged() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Whether a world placement worked out at `tick` (Transform::Clock()) for the shape as
  // it then was still holds. When it does not, `valid` and `tick` are set for working it
  // out now, and a change of the shape's own settings is told to the queries.
  bool PlacementHolds(bool& valid, std::uint64_t& tick, bool sameShape) const;

 private:
  friend class BroadPhase;
  std::uint32_t broadSlot_ = UINT32_MAX;  // its entry in the broad phase
  bool watching_ = false;                 // it watches its transform
};

}  // namespace engine
