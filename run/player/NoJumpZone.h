#pragma once
// A sphere of the scene in which the car may not jump. Zones join the registry at start
// and leave it when destroyed; the player asks IsInNoJumpZone before every jump.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Gizmos.h"

class NoJumpZone : public engine::Component, public engine::GizmoDrawer {
 public:
  float Radius = 1.0f;  // scene value

  // Strictly inside the sphere, and only while the zone's object is active.
  bool IsVectorInZone(engine::Vector3 position) const;
  // Whether any registered zone holds the position, asked in registration order.
  static bool IsInNoJumpZone(engine::Vector3 position);
  static int RegisteredCount();

  void OnDrawGizmos() override;
  static void ResetStatics();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Handles, so a zone that went without its hooks reads as none and is passed over.
  static std::vector<engine::Handle<NoJumpZone>> _JumpZones;
  static int _zi;
};
