/*
 * Keeps track of which theme's models are loaded, in one manager made on demand. Records join
 * AssetData from their constructors while the table is built. Initialise must run before the first
 * LoadEnvironment: with an empty list the load would still mark the theme as loaded, and later
 * requests for it would return at once.
 */
#include "run/environment/KVREnvironmentManager.h"

#include <memory>

#include "platform/assets/Resources.h"
#include "platform/core/StaticState.h"
#include "run/environment/KVREnvironmentAssetData.h"
#include "run/environment/KVREnvironmentSet.h"

namespace {

std::unique_ptr<KVREnvironmentManager>& Held() {
  static std::unique_ptr<KVREnvironmentManager> manager;
  return manager;
}

const bool kRegistered = engine::StaticState::Register(&KVREnvironmentManager::ResetStatics);

}  // namespace

KVREnvironmentManager& KVREnvironmentManager::Instance() {
  (void)kRegistered;
  if (!Held())
    Held() = std::make_unique<KVREnvironmentManager>();
  return *Held();
}

void KVREnvironmentManager::Initialise() {
  if (m_HasInitialised)
    return;
  m_HasInitialised = true;
  KVREnvironmentSet::New_York::Initialize();
}

void KVREnvironmentManager::LoadEnvironment(enCellTheme theme) {
  if (m_HasLoadedTheme) {
    if (m_CurrentTheme == theme)
      return;
    UnloadEnvironment(m_CurrentTheme);
  }
  m_CurrentTheme = theme;
  m_HasLoadedTheme = true;
  for (KVREnvironmentAssetData* data : AssetData)
    if (data->Theme == theme)
      data->Load();
}

void KVREnvironmentManager::UnloadEnvironment(enCellTheme theme) {
  m_HasLoadedTheme = false;
  for (KVREnvironmentAssetData* data : AssetData)
    if (data->Theme == theme)
      data->Unload();
  engine::Resources::UnloadUnusedAssets();
}

// The table owns the records that AssetData points to, so the manager is dropped right after it.
// The next Instance starts empty and can be initialised again.
void KVREnvironmentManager::ResetStatics() {
  KVREnvironmentSet::New_York::Clear();
  Held().reset();
}
