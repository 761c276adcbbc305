/*
 * Fills the template lists once from the fixed path tables, then serves lookups by id that hand
 * out raw pointers while the lists keep ownership. Clearing unloads the records but leaves them in
 * their lists, so the ids go on resolving. A wing record sits in both the bike and the glider
 * list, so unloading through one list also empties it for the other.
 */
#include "run/player/KVRCharaceBikeManager.h"

#include "platform/core/StaticState.h"

engine::Handle<KVRCharaceBikeManager> KVRCharaceBikeManager::s_Instance;

namespace {

const bool kRegistered = engine::StaticState::Register(&KVRCharaceBikeManager::ResetStatics);

// Null for a negative id, an id past the end or one without entries: of five bikes, 4 is the last
// that resolves and 5 gives null.
KVRCharacterAssetData* First(const KVRCharaceBikeManager::List& list, int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= list.size() ||
      list[static_cast<std::size_t>(id)].empty())
    return nullptr;
  return list[static_cast<std::size_t>(id)].front().get();
}

void Clear(KVRCharaceBikeManager::List& list) {
  for (auto& entries : list)
    for (auto& entry : entries)
      entry->Unload();
}

}  // namespace

void KVRCharaceBikeManager::Initialize() {
  (void)kRegistered;
  s_Instance = engine::Handle<KVRCharaceBikeManager>(this);
  // A repeated call still takes over s_Instance but keeps the records, so pointers handed out
  // earlier stay good.
  if (!m_CharacterAssetData.empty() || !m_BikeAssetData.empty())
    return;
  for (const char* path : KVRBikeCharacterPrefabPaths::kCharacters)
    m_CharacterAssetData.push_back({std::make_shared<KVRCharacterAssetData>(path)});
  for (const char* path : KVRBikeCharacterPrefabPaths::kBikes) {
    const Entry shared = std::make_shared<KVRCharacterAssetData>(path);
    m_BikeAssetData.push_back({shared});
    m_GliderAssetData.push_back({shared});
  }
}

KVRCharacterAssetData* KVRCharaceBikeManager::GetCharacter(int id) const {
  return First(m_CharacterAssetData, id);
}

int KVRCharaceBikeManager::GetCharacterCostumeCount(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= m_CharacterAssetData.size())
    return 0;
  return static_cast<int>(m_CharacterAssetData[static_cast<std::size_t>(id)].size());
}

KVRCharacterAssetData* KVRCharaceBikeManager::GetBike(int id) const {
  return First(m_BikeAssetData, id);
}

KVRCharacterAssetData* KVRCharaceBikeManager::GetGlider(int id) const {
  return First(m_GliderAssetData, id);
}

void KVRCharaceBikeManager::ClearCharacters() {
  Clear(m_CharacterAssetData);
}

void KVRCharaceBikeManager::ClearBikes() {
  Clear(m_BikeAssetData);
}

void KVRCharaceBikeManager::ClearGliders() {
  Clear(m_GliderAssetData);
}

// Each wing record gets Unload twice here, once through each list that shares it.
void KVRCharaceBikeManager::DestroyAll() {
  ClearCharacters();
  ClearBikes();
  ClearGliders();
}

void KVRCharaceBikeManager::OnDestroy() {
  // A registry that has been replaced must not clear its successor's handle.
  if (s_Instance.Get() == this)
    s_Instance = {};
}

void KVRCharaceBikeManager::ResetStatics() {
  s_Instance = {};
}
