#pragma once
// A ray (origin and unit direction) and what a ray cast reports.

#include "platform/core/Handle.h"
#include "platform/core/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();  // unit length, or zero for a ray that hits nothing

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;
  int triangleIndex = -1;  // mesh colliders only

  // Null once the collider is destroyed.
  Collider* collider() const;
  Transform* transform() const;
  GameObject* gameObject() const;

  Handle<Collider> collider_;
};

}  // namespace engine
