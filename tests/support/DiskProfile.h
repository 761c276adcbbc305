#pragma once
// The player's profile in a file, for tests that end the game and start it again. A kill
// throws away what the process held, the store's unsaved changes with it, without the
// normal save; the next start reads only what the last flush wrote. A close is the game
// shut as a player shuts it, everything saved first.
//
//   engine::testing::DiskProfile profile;   // the file-backed store is the game's
//   ... play ...
//   profile.Kill();                         // then start the game again
//
// EngineFixture::RestartProcess ends the engine this way and starts a fresh one.

#include <memory>
#include <string>

#include "platform/core/StaticState.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

namespace engine::testing {

class DiskProfile {
 public:
  DiskProfile() { Open(); }

  // The file's store becomes the game's again, read from the disk.
  void Open() { PlayerPrefs::SetStore(std::make_unique<FilePreferenceStore>(Path())); }
  // Everything in memory goes: what a shutdown would still save lands in a store that is
  // thrown away, every static of the game is reset, and the file is opened afresh.
  // `between` runs while nothing is left (an engine's shutdown, say).
  template <class Between>
  void Kill(Between between) {
    PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
    End(between);
  }
  void Kill() {
    Kill([] {});
  }
  // The game shut as a player shuts it: everything it holds is saved, as its quit does,
  // then the same.
  template <class Between>
  void Close(Between between) {
    PlayerPrefs::Save();
    End(between);
  }
  std::string Path() const { return folder_.Path("data/PlayerPrefs.db"); }

 private:
  template <class Between>
  void End(Between between) {
    between();
    StaticState::ResetAll();
    Open();
  }

  TempFolder folder_;
};

}  // namespace engine::testing
