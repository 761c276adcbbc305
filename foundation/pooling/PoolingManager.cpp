/*
 * Hands out copies of templates and takes them back, with one pool per template, keyed by the
 * template's address. Create reuses the first free handle in the pool and makes a copy only when
 * there is none; Recycle clears the handle's flag and deactivates its object, but leaves the
 * handle in the pool. A second map, from object id to handle, lets a bare object find its way
 * back. A handle dropped from a pool must leave that map as well.
 */
#include "foundation/pooling/PoolingManager.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/core/Random.h"
#include "platform/core/StaticState.h"

engine::Handle<PoolingManager> PoolingManager::s_Manager;

namespace {
const bool kRegistered = engine::StaticState::Register([] { PoolingManager::ForgetManager(); });
}  // namespace

namespace {

// For operations where a missing manager is an error. GetIsOneInPool, Recycle and _NUKE ask
// Manager() directly and stay silent.
PoolingManager* Require(const char* operation) {
  PoolingManager* manager = PoolingManager::Manager();
  if (!manager)
    TWUtils::EditorDebug::LogError("PoolingManager:/ {0} without a pooling manager in the scene",
                                   operation);
  return manager;
}

}  // namespace

void PoolingManager::Awake() {
  // The manager that woke last is the one every static operation uses.
  s_Manager = this;
}

void PoolingManager::OnDestroy() {
  // The pooled objects are children of this one and go with it.
  m_ManagedObjectPools.clear();
  m_HandleOfObject.clear();
}

PoolingManager::Handle PoolingManager::Create(const ObjectTemplate* prefab) {
  return Create(prefab, engine::Vector3::zero(), engine::Quaternion::identity());
}

PoolingManager::Handle PoolingManager::Create(const ObjectTemplate* prefab,
                                              engine::Vector3 position) {
  return Create(prefab, position, engine::Quaternion::identity());
}

PoolingManager::Handle PoolingManager::Create(const ObjectTemplate* prefab,
                                              engine::Vector3 position,
                                              engine::Quaternion rotation) {
  PoolingManager* manager = Require("Create");
  if (!manager)
    return nullptr;
  if (!prefab) {
    TWUtils::EditorDebug::LogError("PoolingManager:/ Create of no template");
    return nullptr;
  }
  return manager->GetPrefabObject(prefab, position, rotation);
}

PoolingManager::Handle PoolingManager::CreateRandom(
    std::span<const ObjectTemplate* const> prefabs) {
  if (prefabs.empty()) {
    TWUtils::EditorDebug::LogError("PoolingManager:/ CreateRandom of an empty template list");
    return nullptr;
  }
  // The upper bound is inclusive, hence the minus one: three templates draw 0, 1 or 2. A null
  // entry is caught by Create.
  const int index = engine::Random::RangeInclusive(0, static_cast<int>(prefabs.size()) - 1);
  return Create(prefabs[static_cast<std::size_t>(index)]);
}

void PoolingManager::Warm(const ObjectTemplate* prefab, std::size_t count) {
  PoolingManager* manager = Require("Warm");
  if (!manager)
    return;
  if (!prefab) {
    TWUtils::EditorDebug::LogError("PoolingManager:/ Warm of no template");
    return;
  }
  ManagedObjectPool& pool = manager->m_ManagedObjectPools[prefab];
  manager->FindPrefabInPool(pool);  // counts only copies that still live
  pool.Objects.reserve(count);
  // The size counts handed-out copies as well as free ones: with 3 handed out and a count of 5,
  // two more are made.
  while (pool.Objects.size() < count) {
    const Handle handle = manager->CreateNewPrefabInPool(prefab, pool);
    // A failed copy adds nothing to the pool, so going on could repeat the loop forever.
    if (!handle)
      return;
    // The new handle already counts as free; this call is what deactivates its object.
    Recycle(handle);
  }
}

bool PoolingManager::GetIsOneInPool(const ObjectTemplate* prefab) {
  PoolingManager* manager = Manager();
  if (!manager)
    return false;
  auto it = manager->m_ManagedObjectPools.find(prefab);
  if (it == manager->m_ManagedObjectPools.end())
    return false;
  // A cleared flag is not enough, since the object may have been destroyed while its handle stayed
  // in the pool.
  for (const Handle& h : it->second.Objects)
    if (!h->activeInScene() && h->gameObject())
      return true;
  return false;
}

// The caller's handle still points at the same copy, which may soon have another user, so it
// should be let go after this call.
void PoolingManager::Recycle(const Handle& handle) {
  if (!handle)
    return;
  handle->SetActiveInScene(false);
  if (engine::GameObject* object = handle->gameObject())
    object->SetActive(false);
}

void PoolingManager::Recycle(engine::GameObject* object) {
  // The order matters: the object is asked about its queued destruction only once it is known to
  // be alive.
  if (!object || !engine::Object::IsAlive(object) || object->IsDestroyQueued())
    return;
  if (PoolingManager* manager = Manager()) {
    manager->DestroyObject(object);
    return;
  }
  engine::Object::Destroy(object);
}

void PoolingManager::Recycle(const ObjectTemplate* prefab) {
  if (!prefab)
    return;
  TWUtils::EditorDebug::LogWarning(
      "PoolingManager:/ Recycle was given the template \"{0}\": templates are never recycled",
      prefab->name());
}

void PoolingManager::_NUKE() {
  if (PoolingManager* manager = Manager())
    manager->_NUKEALL();
}

// The pointer leads into the manager's own map and is good only until the pools are cleared.
const PoolingManager::ManagedObjectPool* PoolingManager::PoolOf(
    const ObjectTemplate* prefab) const {
  auto it = m_ManagedObjectPools.find(prefab);
  return it == m_ManagedObjectPools.end() ? nullptr : &it->second;
}

PoolingManager::Handle PoolingManager::GetPrefabObject(const ObjectTemplate* prefab,
                                                       engine::Vector3 position,
                                                       engine::Quaternion rotation) {
  ManagedObjectPool& pool = m_ManagedObjectPools[prefab];
  Handle handle = FindPrefabInPool(pool);
  if (!handle)
    handle = CreateNewPrefabInPool(prefab, pool);
  if (!handle)
    return nullptr;
  // Marked as taken before activation, so that a component which calls Create for the same
  // template while waking cannot be given this copy.
  handle->SetActiveInScene(true);
  engine::GameObject* object = handle->gameObject();
  // The object cannot be null here: the search has just dropped dead copies, and a new handle
  // holds a fresh one. It is activated before it is placed, so code run by the activation sees the
  // old position.
  object->SetActive(true);
  object->transform().SetPosition(position);
  object->transform().SetRotation(rotation);
  return handle;
}

PoolingManager::Handle PoolingManager::FindPrefabInPool(ManagedObjectPool& pool) {
  // A copy destroyed behind the pool's back can never be handed out again: drop
  // its handle rather than keep a dead slot.
  std::erase_if(pool.Objects, [this](const Handle& h) {
    if (h->gameObject())
      return false;
    // The destroyed object can no longer give its id, so the entry is found by its handle, walking
    // the whole map.
    std::erase_if(m_HandleOfObject, [&h](const auto& entry) { return entry.second == h; });
    return true;
  });
  // Scanning from the front gives the oldest free copy: with the first taken and the next two
  // free, the second is returned.
  for (const Handle& h : pool.Objects)
    if (!h->activeInScene())
      return h;
  return nullptr;
}

PoolingManager::Handle PoolingManager::CreateNewPrefabInPool(const ObjectTemplate* prefab,
                                                             ManagedObjectPool& pool) {
  engine::GameObject* copy = prefab->Instantiate();
  if (!copy) {
    TWUtils::EditorDebug::LogError("PoolingManager:/ could not make a copy of \"{0}\"",
                                   prefab->name());
    return nullptr;
  }
  auto handle = std::make_shared<TWManagedGameObject>(copy);
  handle->SetPrefab(prefab);
  pool.Objects.push_back(handle);
  // Without this entry, Recycle of the bare object would destroy it instead of returning it to the
  // pool.
  m_HandleOfObject[copy->id()] = handle;
  copy->transform().SetParent(&transform(), true);
  return handle;
}

// An object whose id is not in the map did not come from a current pool and is really destroyed.
void PoolingManager::DestroyObject(engine::GameObject* object) {
  auto it = m_HandleOfObject.find(object->id());
  if (it != m_HandleOfObject.end()) {
    Recycle(it->second);
    return;
  }
  engine::Object::Destroy(object);
}

// Handed-out copies are destroyed along with the free ones.
void PoolingManager::_NUKEALL() {
  for (auto& [prefab, pool] : m_ManagedObjectPools) {
    for (const Handle& h : pool.Objects)
      engine::Object::Destroy(h->gameObject());
    pool.Objects.clear();
  }
  m_ManagedObjectPools.clear();
  m_HandleOfObject.clear();
}
