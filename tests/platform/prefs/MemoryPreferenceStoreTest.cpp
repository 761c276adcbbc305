#include "platform/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(MemoryPreferenceStoreTest, TypedValuesAndForeignTypesReadTheDefault) {
  MemoryPreferenceStore store;
  store.SetInt("Coins ", 12);
  store.SetFloat("volume", 0.5f);
  store.SetString("name\x01\xff", "text");
  EXPECT_EQ(store.GetInt("Coins ", 0), 12);
  EXPECT_EQ(store.GetInt("Coins", -1), -1);  // the trailing blank is part of the key
  EXPECT_EQ(store.GetFloat("volume", 0), 0.5f);
  EXPECT_EQ(store.GetString("name\x01\xff", ""), "text");
  EXPECT_EQ(store.GetInt("volume", 7), 7);
  EXPECT_EQ(store.GetString("Coins ", "d"), "d");
  EXPECT_TRUE(store.HasKey("volume"));
  store.DeleteKey("volume");
  EXPECT_FALSE(store.HasKey("volume"));
  store.DeleteAll();
  EXPECT_FALSE(store.HasKey("Coins "));
}

TEST(PlayerPrefsTest, EveryTestStartsWithAnEmptyStore) {
  // A previous test may have written; the reset between tests must have cleared it.
  EXPECT_FALSE(PlayerPrefs::HasKey("leak-check"));
  PlayerPrefs::SetInt("leak-check", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST(PlayerPrefsTest, EveryTestStartsWithAnEmptyStoreAgain) {
  EXPECT_FALSE(PlayerPrefs::HasKey("leak-check"));
  PlayerPrefs::SetInt("leak-check", 1);
}

}  // namespace
}  // namespace engine
