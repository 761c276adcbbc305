#pragma once
// Installs a fresh in-memory preference store as the process-wide one and hands it
// back, so a test can read how often the game saved.

#include <memory>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine::testing {

inline MemoryPreferenceStore* InstallMemoryStore() {
  auto store = std::make_unique<MemoryPreferenceStore>();
  MemoryPreferenceStore* kept = store.get();
  PlayerPrefs::SetStore(std::move(store));
  return kept;
}

}  // namespace engine::testing
