/*
 * Answers ray casts and nearest-point questions by testing each triangle of the mesh in world
 * space. The queries share one cached set of transformed vertices, which Placed rebuilds when the
 * transform or mesh has changed. Rays and points are therefore never taken into local space, and
 * distances come out in world units whatever the object's scale.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

// Moller-Trumbore; the distance along the ray, or a negative value for a miss.
float RayTriangle(const Ray& ray, Vector3 a, Vector3 b, Vector3 c) {
  constexpr float kParallel = 1e-9f;
  const Vector3 e1 = b - a;
  const Vector3 e2 = c - a;
  const Vector3 p = Vector3::Cross(ray.direction, e2);
  const float det = Vector3::Dot(e1, p);
  // Only the size of det is tested, not its sign, so both faces can be hit.
  if (std::fabs(det) < kParallel)
    return -1.0f;
  const float inv = 1.0f / det;
  const Vector3 s = ray.origin - a;
  const float u = Vector3::Dot(s, p) * inv;
  if (u < 0.0f || u > 1.0f)
    return -1.0f;
  const Vector3 q = Vector3::Cross(s, e1);
  const float v = Vector3::Dot(ray.direction, q) * inv;
  if (v < 0.0f || u + v > 1.0f)
    return -1.0f;
  // With a (0,0,0), b (1,0,0), c (0,1,0), origin (0.25,0.25,-2) and direction (0,0,1), det is -1,
  // u and v are 0.25 and the distance is 2. A triangle behind the origin gives a negative value,
  // which reads as a miss.
  return Vector3::Dot(e2, q) * inv;
}

// Nearest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
  const Vector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0)
    return a;
  const Vector3 bp = p - b;
  const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3)
    return b;
  // Edge ab: for a (0,0,0), b (4,0,0), c (0,4,0) and p (1,-2,0), d1 is 4, d3 is -12 and vc is
  // -128, so the answer lies 4/16 along ab, at (1,0,0).
  const float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0)
    return a + ab * (d1 / (d1 - d3));
  const Vector3 cp = p - c;
  const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6)
    return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0)
    return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Past every corner and edge test, va, vb and vc are the unscaled weights of a, b and c;
  // dividing by their sum makes them add up to 1.
  const float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

}  // namespace

const MeshCollider::Placement& MeshCollider::Placed() const {
  const Transform& t = transform();
  Placement& p = placement_;
  const Mesh& mesh = *sharedMesh;
  // The comparison must come before p.mesh and p.version are overwritten, or a changed mesh would
  // go unnoticed.
  if (PlacementHolds(p.valid, p.tick, p.mesh == &mesh && p.version == mesh.version()))
    return p;
  p.mesh = &mesh;
  p.version = mesh.version();
  p.world.clear();
  for (const Vector3& v : mesh.vertices())
    p.world.push_back(t.TransformPoint(v));
  if (!p.world.empty()) {
    // Starting from the first vertex keeps the world origin from being drawn into the box.
    p.bounds = Bounds(p.world[0], Vector3::zero());
    for (const Vector3& v : p.world)
      p.bounds.Encapsulate(v);
  }
  return p;
}

Bounds MeshCollider::bounds() const {
  if (!sharedMesh || sharedMesh->vertices().empty())
    return Bounds(transform().position(), Vector3::zero());
  return Placed().bounds;
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
  // The negated comparison also turns away a NaN distance.
  if (!sharedMesh || ray.direction == Vector3::zero() || !(maxDistance >= 0.0f))
    return std::nullopt;
  const std::vector<Vector3>& world = Placed().world;
  const std::vector<int>& tri = sharedMesh->triangles();
  float best = std::numeric_limits<float>::infinity();
  int bestTriangle = -1;
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    const float t = RayTriangle(ray, world[static_cast<std::size_t>(tri[i])],
                                world[static_cast<std::size_t>(tri[i + 1])],
                                world[static_cast<std::size_t>(tri[i + 2])]);
    // The strict comparison lets the lowest-numbered triangle win a tie.
    if (t >= 0.0f && t <= maxDistance && t < best) {
      best = t;
      bestTriangle = static_cast<int>(i / 3);
    }
  }
  if (bestTriangle < 0)
    return std::nullopt;
  const std::size_t i = static_cast<std::size_t>(bestTriangle) * 3;
  const Vector3 a = world[static_cast<std::size_t>(tri[i])];
  const Vector3 b = world[static_cast<std::size_t>(tri[i + 1])];
  const Vector3 c = world[static_cast<std::size_t>(tri[i + 2])];
  Vector3 n = Vector3::Cross(b - a, c - a).normalized();
  if (Vector3::Dot(n, ray.direction) > 0.0f)
    n = -n;  // the side the ray came from
  RaycastHit hit;
  hit.distance = best;
  hit.point = ray.GetPoint(best);
  hit.normal = n;
  hit.triangleIndex = bestTriangle;
  hit.collider_ = Handle<Collider>(const_cast<MeshCollider*>(this));
  return hit;
}

Vector3 MeshCollider::ClosestPoint(Vector3 p) const {
  if (!sharedMesh || sharedMesh->triangles().empty())
    return transform().position();
  const std::vector<Vector3>& world = Placed().world;
  const std::vector<int>& tri = sharedMesh->triangles();
  // Stays the answer when the index list holds no full triangle.
  Vector3 best = p;
  float bestSqr = std::numeric_limits<float>::infinity();
  for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
    const Vector3 q = ClosestOnTriangle(p, world[static_cast<std::size_t>(tri[i])],
                                        world[static_cast<std::size_t>(tri[i + 1])],
                                        world[static_cast<std::size_t>(tri[i + 2])]);
    const float d = (q - p).sqrMagnitude();
    if (d < bestSqr) {
      bestSqr = d;
      best = q;
    }
  }
  return best;
}

}  // namespace engine
