/*
 * Works out world position, rotation and scale on demand by walking up the parents; just the local
 * values are stored. World setters convert into the parent's space, store the result and call
 * Touch. SetParent moves the owning object between the sibling lists that own it and can keep its
 * world placement. Alongside this, watchedBelow_ counts the watches on a transform and its
 * descendants, which lets TakeMoved pass over branches nobody watches when it reports movement.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scene.h"
#include "platform/core/TreeWalk.h"
#include "platform/core/math/Mathf.h"

namespace engine {

namespace {
// An axis scaled to 0 can't be undone; 0 is returned instead of an infinity or not-a-number that
// would spread through later positions.
float SafeDivide(float a, float b) {
  return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

Transform* Transform::parent() const {
  GameObject* p = owner_.parent_;
  return p != nullptr ? &p->transform_ : nullptr;
}

// Scale first, then rotation, then position, and then the same in each ancestor. Unrotated at x =
// 5 with scale 2, local x = 1 becomes 5 + 2 * 1 = 7.
Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  if (const Transform* t = parent())
    return t->TransformPoint(p);
  return p;
}

// Undoes TransformPoint in reverse: the ancestors first, from the root down, then this transform's
// position, rotation and scale. In that example x = 7 gives (7 - 5) / 2 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 inParent = world;
  if (const Transform* t = parent())
    inParent = t->InverseTransformPoint(world);
  const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
  return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
          SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::position() const {
  if (const Transform* t = parent())
    return t->TransformPoint(localPosition_);
  return localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  if (const Transform* t = parent())
    localPosition_ = t->InverseTransformPoint(world);
  else
    localPosition_ = world;
  Touch();
}

Quaternion Transform::rotation() const {
  if (const Transform* t = parent())
    return (t->rotation() * localRotation_).normalized();
  return localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing keeps
  // rounding from building up over repeated turns.
  if (const Transform* t = parent())
    localRotation_ = (Quaternion::Inverse(t->rotation()) * world).normalized();
  else
    localRotation_ = world.normalized();
  Touch();
}

// Multiplies axis by axis and ignores rotation, so it is approximate under a rotated child of an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
  if (const Transform* t = parent())
    return Vector3::Scale(t->lossyScale(), localScale_);
  return localScale_;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetPosition(position() + TransformDirection(delta));
  else
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) {
  const Quaternion q = Quaternion::Euler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (relativeTo == Space::Self) {
    localRotation_ = (localRotation_ * q).normalized();
    Touch();
  } else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 dir = worldTarget - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (dir.sqrMagnitude() < 1e-12f)
    return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

// A null parent makes the object a root of the scene it is already in. Naming the current parent
// again changes nothing, sibling order included.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& me = owner_;
  GameObject* np = newParent != nullptr ? &newParent->owner_ : nullptr;
  if (np == me.parent_)
    return;
  // IsChildOf also counts the transform itself. A cycle would make each walk up the parents
  // endless.
  if (np != nullptr && newParent->IsChildOf(*this)) {
    Console::Error("Cannot parent '" + me.name() + "' under '" + np->name() +
                   "', which is itself or one of its descendants");
    return;
  }
  // An object on its way out stays in the destruction it belongs to (taken out,
  // it would live on with its hooks already run), and nothing joins one.
  const GameObject* dying =
      me.destroying_ ? &me : (np != nullptr && np->destroying_ ? np : nullptr);
  if (dying != nullptr) {
    Console::Warning("Cannot move '" + me.name() + "': '" + dying->name() +
                     "' is being destroyed; it stays where it is");
    return;
  }
  TreeWalk::ExpectNone("An object was re-parented");
  // Read before parent_ changes, because these values are computed through the old parents.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  std::unique_ptr<GameObject> owned = SiblingList(*me.scene_, me.parent_).take(me);
  if (!owned)
    return;  // not reachable: every object sits in its parent's or scene's list
  Scene* oldScene = me.scene_;
  Scene* newScene = np != nullptr ? np->scene_ : me.scene_;
  // Taken off while parent_ still leads to the old ancestors and added once it leads to the new
  // ones: a branch with 3 watches lowers the old chain by 3 and raises the new one by 3.
  CountWatchesAbove(-static_cast<std::int64_t>(watchedBelow_));
  me.parent_ = np;
  CountWatchesAbove(watchedBelow_);
  Touch();
  SiblingList(*newScene, np).push_back(std::move(owned));
  if (newScene != oldScene)
    me.SetSceneRecursive(newScene);

  // Without this, the local values are kept and the object is placed afresh relative to its new
  // parent.
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent of scale 2 gives local scale 3; a parent axis of 0 gives 0.
    const Vector3 parentScale = np != nullptr ? np->transform_.lossyScale() : Vector3::one();
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
    Touch();
  }
  Lifecycle::RefreshActive(me);
  if (newScene != oldScene)
    Lifecycle::WakeTree(me);  // objects that were built but not yet woken
}

// The slot is blanked, not erased, so the indexes that other transforms keep into moved_ stay
// right.
Transform::~Transform() {
  if (movedSlot_ != kNotMoved)
    moved_[movedSlot_] = nullptr;
}

void Transform::Watch() {
  ++watchedHere_;
  ++watchedBelow_;
  CountWatchesAbove(1);
}

// An Unwatch without a matching Watch is ignored; the unsigned counts would otherwise wrap around.
void Transform::Unwatch() {
  if (watchedHere_ == 0)
    return;
  --watchedHere_;
  --watchedBelow_;
  CountWatchesAbove(-1);
}

// Starts at the parent; callers adjust this transform's own count themselves.
void Transform::CountWatchesAbove(std::int64_t delta) {
  if (delta == 0)
    return;
  for (Transform* t = parent(); t != nullptr; t = t->parent())
    t->watchedBelow_ =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(t->watchedBelow_) + delta);
}

// One entry per transform until TakeMoved collects it, however often it moves.
void Transform::NoteMoved() {
  if (movedSlot_ != kNotMoved)
    return;
  movedSlot_ = static_cast<std::uint32_t>(moved_.size());
  moved_.push_back(this);
}

void Transform::ReportWatched(FunctionRef<void(Transform&)> report) {
  if (watchedHere_ != 0)
    report(*this);
  for (GameObject* child : owner_.children_)
    if (child->transform_.watchedBelow_ != 0)
      child->transform_.ReportWatched(report);
}

// Goes by index because a report may move more transforms, which join the end and are handled in
// this pass. The slot is released before reporting so that such a move can be noted again. A
// watched transform may be reported twice, once for itself and once for an ancestor.
void Transform::TakeMoved(FunctionRef<void(Transform&)> report) {
  for (std::size_t i = 0; i < moved_.size(); ++i) {
    Transform* t = moved_[i];
    if (t == nullptr)
      continue;
    t->movedSlot_ = kNotMoved;
    if (t->watchedBelow_ != 0)
      t->ReportWatched(report);
  }
  moved_.clear();
}

// The world placement depends on the ancestors too, so the largest stamp on the way up counts: 4
// under a parent at 9 gives 9.
std::uint64_t Transform::WorldStamp() const {
  std::uint64_t latest = stamp_;
  for (const Transform* t = parent(); t != nullptr; t = t->parent())
    latest = std::max(latest, t->stamp_);
  return latest;
}

Transform& Transform::root() {
  Transform* t = this;
  while (Transform* p = t->parent())
    t = p;
  return *t;
}

int Transform::childCount() const {
  return static_cast<int>(owner_.children_.size());
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Console::Error("Child index " + std::to_string(index) + " is out of range for '" +
                   owner_.name() + "' (" + std::to_string(childCount()) + " children)");
    return nullptr;
  }
  return &owner_.children_.at(static_cast<std::size_t>(index))->transform_;
}

// Matches one path part per level, starting with direct children. For "A/B" with two children
// named A, the second is tried if the first has no B.
Transform* Transform::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (GameObject* child : owner_.children_) {
    if (child->name() != head)
      continue;
    if (slash == std::string_view::npos)
      return &child->transform_;
    if (Transform* t = child->transform_.Find(path.substr(slash + 1)))
      return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent())
    if (t == &ancestor)
      return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  return static_cast<int>(SiblingList(*owner_.scene_, owner_.parent_).indexOf(owner_));
}

void Transform::SetSiblingIndex(int index) {
  ObjectList& list = SiblingList(*owner_.scene_, owner_.parent_);
  const int from = GetSiblingIndex();
  // Out-of-range indexes go to the nearest end; SetAsLastSibling relies on this, passing 4 for a
  // list of 4 and getting 3.
  const int to = Mathf::Clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == to)
    return;
  TreeWalk::ExpectNone("A sibling was moved");
  // The object is taken out before it is inserted, so `to` is its final index: moving A to 2 in A
  // B C D gives B C A D.
  list.insert(static_cast<std::size_t>(to), list.take(owner_));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(SiblingList(*owner_.scene_, owner_.parent_).size()));
}

// Roots have no parent object, so their siblings are the scene's roots.
ObjectList& Transform::SiblingList(Scene& scene, GameObject* parent) {
  return parent != nullptr ? parent->children_ : scene.roots_;
}

}  // namespace engine
