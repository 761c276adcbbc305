/*
 * Holds the one process-wide store, which is never null: it begins in memory, and Reset or a null
 * passed to SetStore installs a new empty one. Replacing destroys the old store, so references
 * from Store() must not be kept.
 */
#include <utility>

#include "platform/core/StaticState.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"

namespace engine {

namespace {
std::unique_ptr<PreferenceStore>& Current() {
  static std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
  return store;
}
const bool kRegistered = StaticState::Register(&PlayerPrefs::Reset);
}  // namespace

PreferenceStore& PlayerPrefs::Store() {
  return *Current();
}

void PlayerPrefs::SetStore(std::unique_ptr<PreferenceStore> store) {
  Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

void PlayerPrefs::Reset() {
  Current() = std::make_unique<MemoryPreferenceStore>();
}

}  // namespace engine
