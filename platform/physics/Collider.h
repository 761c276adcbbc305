#pragma once
// Base of the physics shapes. A collider takes part in queries while it is
// enabled and its object is active; it uses its object's layer and tag and the
// object's transform at the moment of the query (no rigid bodies, no contact
// events: the game moves things itself and asks with ray casts and overlaps).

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

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
