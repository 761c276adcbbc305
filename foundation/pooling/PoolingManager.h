#pragma once
// The scene's object pool: copies of templates handed out and taken back for
// reuse instead of made and destroyed during a run. One manager lives in the game
// scene and registers itself at creation; every operation is static and works
// through it.
//
// Free handles are reused lowest position first, in creation order. A reused
// object keeps everything from its last use (scale, name, parent, children,
// component state) except that it is activated and placed anew. The pool grows
// without limit; Warm makes its copies ahead, where making them costs nothing that
// is timed.

#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/pooling/ObjectTemplate.h"
#include "foundation/pooling/TWManagedGameObject.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class PoolingManager : public engine::Component {
 public:
  using Handle = std::shared_ptr<TWManagedGameObject>;

  struct ManagedObjectPool {
    std::vector<Handle> Objects;  // in creation order
  };

  // The live manager, or null when there is none.
  static PoolingManager* Manager() { return s_Manager.Get(); }

  // A handed-out copy at the origin (or the given place), identity rotation. Null,
  // with an error, when there is no manager or no template.
  static Handle Create(const ObjectTemplate* prefab);
  static Handle Create(const ObjectTemplate* prefab, engine::Vector3 position);
  static Handle Create(const ObjectTemplate* prefab, engine::Vector3 position,
                       engine::Quaternion rotation);
  // Create of a uniformly drawn template; an empty list is logged and gives null.
  static Handle CreateRandom(std::span<const ObjectTemplate* const> prefabs);
  // Makes free copies of the template until its pool holds at least `count`, so the
  // first `count` handed out at once are made beforehand; a pool that large already
  // is left alone. No manager or no template: logged, nothing made.
  static void Warm(const ObjectTemplate* prefab, std::size_t count);
  // The template has a pool holding a free handle; creates no pool.
  static bool GetIsOneInPool(const ObjectTemplate* prefab);

  // Marks the handle free and deactivates its object; an empty handle, or one
  // already free, changes nothing.
  static void Recycle(const Handle& handle);
  // An object that came from the pool goes back to it through its own handle; any
  // other object is destroyed at the end of the frame; none or a destroyed one
  // does nothing.
  static void Recycle(engine::GameObject* object);
  // Templates are never destroyed and never free a handed-out copy: logged only.
  static void Recycle(const ObjectTemplate* prefab);

  // Destroys every pooled object and forgets every pool. Handles still held read
  // null objects afterwards.
  static void _NUKE();

  // A fresh process: no manager registered.
  static void ForgetManager() { s_Manager.Reset(); }

  // For tests and tools.
  const ManagedObjectPool* PoolOf(const ObjectTemplate* prefab) const;
  std::size_t PoolCount() const { return m_ManagedObjectPools.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Handle GetPrefabObject(const ObjectTemplate* prefab, engine::Vector3 position,
                         engine::Quaternion rotation);
  Handle FindPrefabInPool(ManagedObjectPool& pool);
  Handle CreateNewPrefabInPool(const ObjectTemplate* prefab, ManagedObjectPool& pool);
  void DestroyObject(engine::GameObject* object);
  void _NUKEALL();

  static engine::Handle<PoolingManager> s_Manager;
  std::unordered_map<const ObjectTemplate*, ManagedObjectPool> m_ManagedObjectPools;
  // Which handle a pooled object belongs to, by the object's id.
  std::unordered_map<engine::ObjectId, Handle> m_HandleOfObject;
};
