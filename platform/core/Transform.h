#pragma once
// Placement of a GameObject and its place in the hierarchy. Local values are
// relative to the parent; world values are worked out through the parents on
// each read. Rotations read back as Euler angles in [0, 360) (see Quaternion.h
// for the axis order). The world scale under rotated, non-uniformly scaled
// parents is an approximation (as lossyScale always is).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/FunctionRef.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"

namespace engine {

class GameObject;
class ObjectList;
class Scene;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Touch();
  }
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) {
    localRotation_ = Quaternion::Euler(deg);
    Touch();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(rotation()) * world;
  }

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

  // Hierarchy.
  Transform* parent() const;
  // With worldPositionStays the world position, rotation and (approximately)
  // scale are kept; otherwise the local values are. Parenting under itself or a
  // descendant is refused with an error. Null makes it a root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const;
  Transform* GetChild(int index) const;  // null (with an error) when out of range
  // By name, or by a '/'-separated path of names, among the descendants.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);  // clamped to the sibling range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Change stamps, for whoever keeps something worked out from a world placement (the
  // colliders keep their world shapes): every change of a transform's local values or
  // parent takes the next tick of one process-wide clock. What was worked out at tick T
  // still holds while WorldStamp() <= T.
  static std::uint64_t Clock() { return clock_; }
  // The latest tick among this transform and its parents.
  std::uint64_t WorldStamp() const;

  // Watching, for whoever keeps world placements filed by where they are (the physics
  // files its colliders along the track): a watched transform is reported by TakeMoved
  // after it or one of its parents changed or was re-parented. Watches count; each
  // Watch is undone by one Unwatch. What nobody watches costs a change nothing more.
  void Watch();
  void Unwatch();
  // Reports every watched transform moved since the last call (one that moved with
  // several of its parents may be reported more than once). The report must not change
  // transforms.
  static void TakeMoved(FunctionRef<void(Transform&)> report);

 private:
  static ObjectList& SiblingList(Scene& scene, GameObject* parent);
  void Touch() {
    stamp_ = ++clock_;
    if (watchedBelow_ != 0)
      NoteMoved();
  }
  void NoteMoved();
  void ReportWatched(FunctionRef<void(Transform&)> report);
  // Adds `delta` watches to every parent's count.
  void CountWatchesAbove(std::int64_t delta);

  static constexpr std::uint32_t kNotMoved = UINT32_MAX;
  static inline std::uint64_t clock_ = 0;
  // Transforms with watches at or below them changed since TakeMoved last ran.
  static inline std::vector<Transform*> moved_;

  GameObject& owner_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  std::uint64_t stamp_ = ++clock_;  // a new transform is a change too
  std::uint32_t watchedHere_ = 0;
  std::uint32_t watchedBelow_ = 0;       // here and among the descendants
  std::uint32_t movedSlot_ = kNotMoved;  // where it stands in moved_
};

}  // namespace engine
