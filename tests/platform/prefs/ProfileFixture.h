#pragma once
// The profile the preference file's damage and recovery tests write: big enough to span
// several pages of the table and of its key index.

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PreferenceStore.h"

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

}  // namespace engine
