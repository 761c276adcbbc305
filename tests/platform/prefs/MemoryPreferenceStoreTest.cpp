#include "platform/prefs/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "tests/platform/prefs/KeyChurn.h"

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

// The raw contents, in order, are those of a plain map of the same changes.
void ExpectContents(const MemoryPreferenceStore& store,
                    const std::map<std::string, MemoryPreferenceStore::Value>& model) {
  ASSERT_EQ(store.Values().size(), model.size());
  auto expected = model.begin();
  for (const auto& [key, value] : store.Values()) {
    ASSERT_EQ(std::string_view(key), expected->first);
    ASSERT_EQ(value, expected->second) << expected->first;
    ++expected;
  }
}

// The keys and their nodes come from the store's pool and go back to it: many keys
// written, overwritten, deleted, cleared and written again still read as a plain map.
TEST(MemoryPreferenceStoreTest, ManyKeysChurnedReadAsAPlainMapOfTheSameChanges) {
  MemoryPreferenceStore store;
  testing::KeyChurn churn(7);
  for (int step = 1; step <= 20000; ++step) {
    churn.Step(store);
    if (step % 500 == 0) {
      ExpectContents(store, churn.Model());
      churn.ExpectHeldBy(store);
    }
  }
}

// A copy or a move holds the values in its own pool: it outlives the store it came from
// and is not touched by the changes made there.
TEST(MemoryPreferenceStoreTest, CopiesAndMovesKeepTheValuesApartFromTheirSource) {
  auto source = std::make_unique<MemoryPreferenceStore>();
  testing::KeyChurn churn(11);
  for (int step = 0; step < 3000; ++step)
    churn.Step(*source);
  source->Save();
  const auto model = churn.Model();

  MemoryPreferenceStore copied(*source);
  MemoryPreferenceStore assigned;
  assigned.SetInt("replaced", 1);
  assigned = *source;
  MemoryPreferenceStore moveAssigned;
  moveAssigned.SetString("replaced", "too");
  {
    MemoryPreferenceStore spare(*source);
    moveAssigned = std::move(spare);
  }
  auto spare = std::make_unique<MemoryPreferenceStore>(*source);
  MemoryPreferenceStore moved(std::move(*spare));
  spare.reset();
  for (int step = 0; step < 3000; ++step)
    churn.Step(*source);
  source.reset();

  for (const MemoryPreferenceStore* store : {&copied, &assigned, &moveAssigned, &moved}) {
    ExpectContents(*store, model);
    EXPECT_EQ(store->SaveCount(), 1);
  }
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
