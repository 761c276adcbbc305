/*
 * Keeps only centre and half-size; the corners are worked out on each read, and growing to take in
 * a point or box goes through them and back by SetMinMax.
 */
#pragma once
// Axis-aligned box given by centre and half-size.

#include "platform/core/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, not the half-size: a size of (2, 4, 6) stores extents (1, 2, 3).
  constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  void SetMinMax(Vector3 lo, Vector3 hi) {
    // Extents come first because the centre is built from them: lo 2 and hi 6 give extent 2,
    // centre 4.
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  // Faces count as inside.
  constexpr bool Contains(Vector3 p) const {
    return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
           p.y >= center.y - extents.y && p.y <= center.y + extents.y &&
           p.z >= center.z - extents.z && p.z <= center.z + extents.z;
  }
  // Touching boxes intersect.
  constexpr bool Intersects(const Bounds& o) const {
    return min().x <= o.max().x && max().x >= o.min().x && min().y <= o.max().y &&
           max().y >= o.min().y && min().z <= o.max().z && max().z >= o.min().z;
  }
  void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  void Encapsulate(const Bounds& o) {
    SetMinMax(Vector3::Min(min(), o.min()), Vector3::Max(max(), o.max()));
  }
  // The amount is the total growth per axis, so Expand(2) moves each face out by 1.
  void Expand(float amount) { extents += Vector3::one() * (amount * 0.5f); }
  // A point inside comes back unchanged, which makes its SqrDistance zero.
  Vector3 ClosestPoint(Vector3 p) const { return Vector3::Max(min(), Vector3::Min(max(), p)); }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
  constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace engine
