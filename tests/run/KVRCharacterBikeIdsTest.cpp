#include "run/KVRCharacterBikeIds.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/PlayerData.h"

namespace {

// The names go out with analytics as they stand, so the tables are frozen here.
TEST(KVRCharacterBikeIdsTest, EveryIdHasItsName) {
  const char* characters[] = {"BELAIR",   "BUGGY",      "BUGGY_2", "CORVETTE",
                              "COUNTACH", "COUNTACH_2", "FORDGT",  "FORDGT_2"};
  for (int id = 0; id < 8; ++id) {
    EXPECT_EQ(KVRCharacterBikeIds::CharacterName(id), characters[id]) << id;
  }
  const char* bikes[] = {"WINGS1", "WINGS2", "WINGS3", "WINGS4", "WINGS5"};
  for (int id = 0; id < 5; ++id) {
    EXPECT_EQ(ToString(static_cast<KVRCharacterBikeIds::Bikes>(id)), bikes[id]) << id;
  }
  EXPECT_EQ(Members<KVRCharacterBikeIds::Characters>().size(), 8u);
  EXPECT_EQ(Members<KVRCharacterBikeIds::Bikes>().size(), 5u);
}

// The selection is a plain saved int, so an edited store can hold any number.
TEST(KVRCharacterBikeIdsTest, SelectedNameComesFromTheSavedSelection) {
  struct Case {
    int stored;
    const char* name;
  };
  const Case cases[] = {{0, "BELAIR"}, {3, "CORVETTE"}, {7, "FORDGT_2"},
                        {8, "8"},      {99, "99"},      {-1, "-1"}};
  for (const auto& c : cases) {
    PlayerData::Reset();
    engine::PlayerPrefs::SetInt("CharacterSelected", c.stored);
    EXPECT_EQ(KVRCharacterBikeIds::SelectedCharacterName(), c.name) << c.stored;
  }
}

TEST(KVRCharacterBikeIdsTest, AFreshProfileReportsTheFirstCar) {
  EXPECT_EQ(KVRCharacterBikeIds::SelectedCharacterName(), "BELAIR");
  PlayerData::SetCharacterSelected(5);
  EXPECT_EQ(KVRCharacterBikeIds::SelectedCharacterName(), "COUNTACH_2");
}

}  // namespace
