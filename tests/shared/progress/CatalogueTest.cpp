/*
 * Checks the car and wing catalogues: their entries, locks, selection, video counts and lookups.
 * The entries are shared static objects, while what is unlocked and selected lives in the
 * preference store, so asking an entry for its state reads the profile. Unlocking only sets a
 * value, selecting also saves, and a locked entry refuses to be selected. The tests need an
 * in-memory store that starts empty and counts its saves.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Console.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/CharacterData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/WingsData.h"

namespace {

// Tells a value that was merely set from one that was flushed. The reference cast throws
// std::bad_cast if the current store is not the in-memory one.
int Saves() {
  return dynamic_cast<engine::MemoryPreferenceStore&>(engine::PlayerPrefs::Store()).SaveCount();
}

TEST(CatalogueTest, EntriesAsBuilt) {
  ASSERT_EQ(CharacterData::CharacterDataList.size(), 8u);
  ASSERT_EQ(WingsData::BikeDataList.size(), 5u);
  EXPECT_EQ(CharacterData::Corvette->Name, "Fury");
  EXPECT_EQ(CharacterData::Corvette->VideosToUnlock, 60);
  EXPECT_EQ(CharacterData::Belair->UnlockKey, "firestorm");
  EXPECT_EQ(CharacterData::Buggy->Price[0], 100000);
  EXPECT_EQ(CharacterData::Buggy->Price[1], -25);
  EXPECT_EQ(WingsData::Wings5->Name, "Falcon");
  EXPECT_EQ(WingsData::Wings5->PosOnBar, 0);
  EXPECT_EQ(WingsData::Wings4->UnlockKey, "Flux");
  EXPECT_EQ(CharacterData::GetOrderedCharacters().front(), CharacterData::Corvette);
  EXPECT_EQ(CharacterData::GetDataForName("Demon"), CharacterData::FordGT2);
  EXPECT_EQ(WingsData::GetDataForName("Rush"), WingsData::Wings2);
}

// Being equipped only compares ids and ignores the lock. The selected id reads 0 from an empty
// store, so the entries with id 0 are equipped while still locked.
TEST(CatalogueTest, FreshStoreLocksEverythingAndEquipsIdZero) {
  for (const CharacterData* car : CharacterData::CharacterDataList) {
    EXPECT_FALSE(car->IsUnlocked()) << car->Name;
    EXPECT_EQ(car->IsEquipped(), car->CharacterId == 0) << car->Name;
  }
  for (const WingsData* wings : WingsData::BikeDataList) {
    EXPECT_FALSE(wings->IsUnlocked()) << wings->Name;
    EXPECT_EQ(wings->IsEquipped(), wings->CharacterId == 0) << wings->Name;
  }
}

TEST(CatalogueTest, LockedEntriesCannotBeSelected) {
  CharacterData::Corvette->SetAsSelected();
  WingsData::Wings3->SetAsSelected();
  EXPECT_EQ(PlayerData::CharacterSelected(), 0);
  EXPECT_EQ(PlayerData::BikeSelected(), 0);
  // The refusal comes before the flush, so a rejected selection costs no save.
  EXPECT_EQ(Saves(), 0);
}

TEST(CatalogueTest, UnlockAndSelectStoresAndFlushes) {
  CharacterData::Corvette->Unlock();
  EXPECT_EQ(PlayerData::GetIntSecure("Fury"), 1);
  EXPECT_TRUE(CharacterData::Corvette->IsUnlocked());
  EXPECT_EQ(Saves(), 0) << "unlocking alone does not flush";

  CharacterData::Corvette->SetAsSelected();
  EXPECT_EQ(PlayerData::CharacterSelected(), 3);
  EXPECT_TRUE(CharacterData::Corvette->IsEquipped());
  EXPECT_EQ(Saves(), 1);

  // Unlocking and selecting together make one save, taking the count from 1 to 2.
  WingsData::Wings5->UnlockAndSelect();
  EXPECT_EQ(PlayerData::GetIntSecure("Falcon"), 1);
  EXPECT_EQ(PlayerData::BikeSelected(), 4);
  EXPECT_TRUE(WingsData::Wings5->IsEquipped());
  EXPECT_FALSE(WingsData::Wings1->IsEquipped());
  EXPECT_EQ(Saves(), 2);
}

TEST(CatalogueTest, UnlockFormFollowsTheSaveType) {
  // Works on a copy, because changing the save type of the shared entry would leak into other
  // tests. The copy keeps the same unlock key.
  CharacterData car = *CharacterData::Countach2;
  car.m_SaveType = CharacterData::SaveType::Unsecure;
  car.Unlock();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("blanca"), 1);
  EXPECT_TRUE(car.IsUnlocked());
  EXPECT_FALSE(CharacterData::Countach2->IsUnlocked()) << "the secure form is not written";

  // A free car needs no stored value. The store is emptied first so that the unlock above cannot
  // be what answers.
  car.IsFree = true;
  engine::PlayerPrefs::DeleteAll();
  EXPECT_TRUE(car.IsUnlocked());
}

TEST(CatalogueTest, WatchedVideosAreCountedPerCar) {
  for (int i = 0; i < 3; ++i) {
    // Id 3 is Corvette, whose count is kept under "FuryVideos".
    CharacterData::VideoWatched(3);
  }
  EXPECT_EQ(PlayerData::GetIntSecure("FuryVideos"), 3);
  EXPECT_EQ(CharacterData::Corvette->VideosWatched(), 3);

  engine::ConsoleCapture log;
  // An id without a car is reported as a warning that names it, and does not throw.
  CharacterData::VideoWatched(42);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "42"));
}

// Each lookup has its own answer for an unknown id: GetDataForID gives null, GetPriceForType gives
// -1, GetIsSpecialCostume gives false and GetDataForType throws. With eight cars and five wing
// sets, 8 and 5 lie just past the end.
TEST(CatalogueTest, LookupsOfUnknownIds) {
  EXPECT_EQ(CharacterData::GetDataForID(8), nullptr);
  EXPECT_EQ(WingsData::GetDataForID(-1), nullptr);
  EXPECT_EQ(CharacterData::GetPriceForType(8), -1);
  EXPECT_EQ(WingsData::GetPriceForType(3), 125000);
  EXPECT_FALSE(CharacterData::GetIsSpecialCostume(8));
  try {
    CharacterData::GetDataForType(8);
    FAIL() << "no car 8";
  } catch (const std::out_of_range& e) {
    // The whole text is compared, including a prefix that differs from the class name, so
    // rewording the message fails here.
    EXPECT_STREQ(e.what(), "KDCharacterData.GetDataForType Exception: 8");
  }
  EXPECT_THROW(WingsData::GetDataForType(5), std::out_of_range);
}

}  // namespace
