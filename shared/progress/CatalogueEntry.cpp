/*
 * Reads and writes a catalogue entry's unlock mark and shows or hides its scene object.
 */
#include "shared/progress/CatalogueEntry.h"

#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/PlayerData.h"

bool CatalogueEntry::IsUnlocked() const {
  // A free entry is unlocked without touching either store.
  if (IsFree) {
    return true;
  }
  const int value = m_SaveType == SaveType::BasicScramble
                        ? PlayerData::GetIntSecure(UnlockKey)
                        : engine::PlayerPrefs::GetInt(UnlockKey, 0);
  // Only 1 counts; any other stored number leaves the entry locked.
  return value == 1;
}

void CatalogueEntry::Unlock() const {
  // Must pick the same store as IsUnlocked, or the unlock would not be seen.
  if (m_SaveType == SaveType::BasicScramble) {
    PlayerData::SetIntSecure(UnlockKey, 1);
  } else {
    engine::PlayerPrefs::SetInt(UnlockKey, 1);
  }
}

void CatalogueEntry::ActivateObject() const {
  if (engine::GameObject* object = SceneObject.Get()) {
    object->SetActive(true);
  }
}

void CatalogueEntry::DeactivateObject() const {
  if (engine::GameObject* object = SceneObject.Get()) {
    object->SetActive(false);
  }
}
