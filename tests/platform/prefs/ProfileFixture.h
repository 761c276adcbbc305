#pragma once
// The profile the preference file's damage and recovery tests write: big enough to span
// several pages of the table and of its key index.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/files/Files.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace engine {

struct Profile {
  static constexpr int kEntries = 200;
  static std::string IntKey(int i) { return "int" + std::to_string(i); }
  static std::string TextKey(int i) { return "text" + std::to_string(i); }
  static int IntValue(int i) { return i * 7 - 300; }
  static std::string TextValue(int i) {
    return std::string(60, static_cast<char>('a' + i % 26)) + std::to_string(i);
  }

  static void Write(PreferenceStore& store) {
    for (int i = 0; i < kEntries; ++i) {
      store.SetInt(IntKey(i), IntValue(i));
      store.SetString(TextKey(i), TextValue(i));
    }
    store.SetFloat("volume", 0.25f);
  }
  // How many of the profile's values the store holds; every value it holds must be
  // the one written (unless `mayDiffer`: random bytes can land inside a value).
  static int Kept(const PreferenceStore& store, bool mayDiffer) {
    int kept = 0;
    for (int i = 0; i < kEntries; ++i) {
      if (store.HasKey(IntKey(i))) {
        ++kept;
        if (!mayDiffer) {
          EXPECT_EQ(store.GetInt(IntKey(i), 0), IntValue(i)) << IntKey(i);
        }
      }
      if (store.HasKey(TextKey(i))) {
        ++kept;
        if (!mayDiffer) {
          EXPECT_EQ(store.GetString(TextKey(i), ""), TextValue(i)) << TextKey(i);
        }
      }
    }
    return kept;
  }
  static constexpr int kAll = 2 * kEntries;
};

// The file a recovery saved, opened again: sound (no error logged), holding the value
// saved after the recovery and the `kept` values of the profile.
inline void ExpectSavedSound(const std::string& path, int kept, bool valuesMayDiffer) {
  ConsoleCapture console;
  FilePreferenceStore again(path);
  EXPECT_EQ(console.Count(LogType::Error), 0) << "the saved file is sound";
  EXPECT_EQ(again.GetInt("after", 0), 1);
  EXPECT_EQ(Profile::Kept(again, valuesMayDiffer), kept);
}

// One more commit that a killed process left in the write-ahead log only ("late" = 99).
inline void AddCommitLeftInTheLog(const std::string& path) {
  ASSERT_EQ(testing::RunInChild([&path] {
              // Never closed: the child ends as if killed after the save.
              auto* store = new FilePreferenceStore(path);
              store->SetInt("late", 99);
              store->SetInt(Profile::IntKey(0), Profile::IntValue(0));
              return store->Save() ? 0 : 1;
            }),
            0);
  ASSERT_FALSE(Files::ReadBytes(path + "-wal").value_or(std::vector<std::uint8_t>{}).empty());
}

// A test on one profile file in a fresh folder.
class ProfileFileTest : public ::testing::Test {
 protected:
  std::string StorePath() const { return temp_.Path("prefs/player.db"); }

  // The profile saved and closed: the whole of it in the one file.
  void WriteProfile() {
    FilePreferenceStore store(StorePath());
    Profile::Write(store);
    ASSERT_TRUE(store.Save());
  }

  testing::TempFolder temp_;
};

}  // namespace engine
