/*
 * Routes an unlock flag to the secure or the plain store, so an entry must be read with the same
 * choice it was written with.
 */
#include "progress/CatalogueSave.h"

#include "platform/prefs/PreferenceStore.h"
#include "progress/PlayerData.h"

namespace CatalogueSave {

bool IsUnlocked(const std::string& unlockKey, bool secure) {
  const int value =
      secure ? PlayerData::GetIntSecure(unlockKey) : engine::PlayerPrefs::GetInt(unlockKey, 0);
  // Only exactly 1 counts as unlocked.
  return value == 1;
}

void Unlock(const std::string& unlockKey, bool secure) {
  if (secure) {
    PlayerData::SetIntSecure(unlockKey, 1);
  } else {
    engine::PlayerPrefs::SetInt(unlockKey, 1);
  }
}

}  // namespace CatalogueSave
