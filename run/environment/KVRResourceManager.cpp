/*
 * Remembers the scene's material holder in a handle, and loads or unloads whole lists of
 * materials. The list operations are static and work on the list they are given, so they need no
 * holder. Entries without a material are skipped.
 */
#include "run/environment/KVRResourceManager.h"

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

bool KVRResourceManager::SimulateLoadingInEditor = true;

namespace {
engine::Handle<KVRResourceManager> gInstance;
const bool kRegistered = engine::StaticState::Register(&KVRResourceManager::ResetStatics);
}  // namespace

KVRResourceManager* KVRResourceManager::Instance() {
  (void)kRegistered;
  // Covers a call made before Awake has run or after ResetStatics.
  if (gInstance.Get() == nullptr)
    gInstance =
        engine::Handle<KVRResourceManager>(engine::Object::FindObjectOfType<KVRResourceManager>());
  return gInstance.Get();
}

void KVRResourceManager::Awake() {
  gInstance = engine::Handle<KVRResourceManager>(this);
}

void KVRResourceManager::LoadTextureList(std::vector<TWSmartMaterial>& list) {
  for (TWSmartMaterial& m : list)
    if (m.Mat)
      m.Load();
}

void KVRResourceManager::UnloadTextureList(std::vector<TWSmartMaterial>& list) {
  for (TWSmartMaterial& m : list)
    if (m.Mat)
      m.Unload();
  // Asked once, after the whole list has been unloaded, rather than for each entry.
  engine::Resources::UnloadUnusedAssets();
}

void KVRResourceManager::ResetStatics() {
  gInstance = {};
  // Repeats the starting value given above, so the two must be changed together.
  SimulateLoadingInEditor = true;
}
