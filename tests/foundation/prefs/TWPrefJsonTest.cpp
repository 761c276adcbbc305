/*
 * Checks preference fields that keep objects, structs and lists as JSON text under a key. A field
 * loads when Value is first read, falls back to its default with one warning if the text does not
 * decode, and writes when a different value is set. List fields hand out a shared EventList whose
 * change event triggers the save. Tests open a second field over the same key to show what was
 * really stored, and the last ones check numbers at the edges of the integer range.
 */
#include "foundation/prefs/TWPrefJson.h"

#include <gtest/gtest.h>

#include "foundation/prefs/TWPrefList.h"
#include "platform/core/Console.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

using engine::ConsoleCapture;
using engine::LogType;
using engine::PlayerPrefs;

// Sample value for the fields. It compares by content, so the tests can tell an equal copy from
// the same object.
struct Settings {
  int level = 0;
  std::string name;
  bool operator==(const Settings&) const = default;
};
// Generates the JSON conversions for the listed members only; a member added to Settings must be
// added here too or it will not be stored. It has to stay in the namespace of Settings for the
// library to find the conversions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Settings, level, name)

class TWPrefJsonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto store = std::make_unique<engine::MemoryPreferenceStore>();
    // Taken before the move, which hands ownership to PlayerPrefs. store_ only observes and is
    // valid until another store is set.
    store_ = store.get();
    PlayerPrefs::SetStore(std::move(store));
  }
  engine::MemoryPreferenceStore* store_ = nullptr;
  ConsoleCapture console_;
};

TEST_F(TWPrefJsonTest, CleanClassFieldRoundTripsAsCompactJson) {
  TWPrefCClean<Settings> field("settings", std::make_shared<Settings>());
  field.SetValue(std::make_shared<Settings>(Settings{3, "Zoë"}));
  EXPECT_EQ(PlayerPrefs::GetString("settings"), R"({"level":3,"name":"Zoë"})");
  EXPECT_TRUE(console_.Contains(LogType::Log, "TWPrefC SaveData:settings"));
  // This field has no default, so whatever it returns must have come from the store.
  TWPrefCClean<Settings> again("settings", nullptr);
  ASSERT_NE(again.Value(), nullptr);
  EXPECT_EQ(*again.Value(), (Settings{3, "Zoë"}));
}

TEST_F(TWPrefJsonTest, BadJsonWarnsOnceKeepsTheDefaultAndTheText) {
  PlayerPrefs::SetString("settings", "{not json");
  const auto fallback = std::make_shared<Settings>(Settings{1, "default"});
  TWPrefCClean<Settings> field("settings", fallback);
  EXPECT_EQ(field.Value(), fallback);
  // Read a second time to show that the failure is remembered: the text is not decoded again and
  // no second warning follows.
  EXPECT_EQ(field.Value(), fallback);
  const auto warnings = console_.Entries(LogType::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message.rfind("SetUpPref:\"settings\" of type ", 0), 0u);
  EXPECT_NE(warnings[0].message.find("Settings caught exception:\n"), std::string::npos);
  // Falling back does not write the default over the stored text, so the text can still be
  // recovered.
  EXPECT_EQ(PlayerPrefs::GetString("settings"), "{not json");
}

TEST_F(TWPrefJsonTest, SettingTheHeldObjectWritesNothing) {
  auto held = std::make_shared<Settings>();
  TWPrefCDirty<Settings> field("s", held);
  // The number of stored entries stands in for a count of writes, since a first write to s would
  // raise it.
  const int writesBefore = static_cast<int>(store_->Values().size());
  // This is the very object the field already holds, so nothing counts as changed, even though the
  // store has no entry yet.
  field.SetValue(held);
  EXPECT_EQ(static_cast<int>(store_->Values().size()), writesBefore);
  EXPECT_FALSE(PlayerPrefs::HasKey("s"));
  field.SetValue(std::make_shared<Settings>(Settings{2, "x"}));
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));
}

TEST_F(TWPrefJsonTest, CleanSetBeforeReadIsReadBackAsANewObject) {
  TWPrefCClean<Settings> field("s", nullptr);
  auto set = std::make_shared<Settings>(Settings{4, "n"});
  field.SetValue(set);
  // The clean form goes back to the stored text after a set, so the content is equal but the
  // object is a new one. Later changes to the object passed in do not reach the one read back.
  const auto read = field.Value();
  ASSERT_NE(read, nullptr);
  EXPECT_NE(read, set);
  EXPECT_EQ(*read, *set);
}

TEST_F(TWPrefJsonTest, StructDateFieldDefaultsToTheEarliestDate) {
  TWPrefSClean<engine::DateTime> field("TimeOfLastAdvertUpdate", engine::DateTime::MinValue());
  EXPECT_EQ(field.Value(), engine::DateTime::MinValue());
  const engine::DateTime when(2024, 2, 29, 13, 45, 10);
  field.SetValue(when);
  // The quotes belong to the stored text, because the date is a JSON string with seven digits for
  // the fraction of a second.
  EXPECT_EQ(PlayerPrefs::GetString("TimeOfLastAdvertUpdate"), "\"2024-02-29T13:45:10.0000000\"");
  TWPrefSClean<engine::DateTime> again("TimeOfLastAdvertUpdate", engine::DateTime::MinValue());
  EXPECT_EQ(again.Value(), when);
  // This is valid JSON but not a date, so it is the conversion that fails. The result is the same
  // as for broken JSON: the default and one warning.
  PlayerPrefs::SetString("TimeOfLastAdvertUpdate", "\"yesterday\"");
  EXPECT_EQ(TWPrefSClean<engine::DateTime>("TimeOfLastAdvertUpdate", when).Value(), when);
  EXPECT_EQ(console_.Count(LogType::Warning), 1);
}

TEST_F(TWPrefJsonTest, ListFieldSavesAfterEachChange) {
  TWPrefListClean<int> field("list");
  EXPECT_TRUE(console_.Contains(LogType::Log, "TWPrefList Create:list"));
  auto list = field.Value();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->empty());
  // Reading a missing list creates an empty one in memory without writing it.
  EXPECT_FALSE(PlayerPrefs::HasKey("list"));
  list->Add(5);
  EXPECT_EQ(PlayerPrefs::GetString("list"), "[5]");
  list->AddRange(std::vector<int>{6, 7});
  EXPECT_EQ(PlayerPrefs::GetString("list"), "[5,6,7]");
  list->push_back(8);  // not one of the raising operations
  EXPECT_EQ(PlayerPrefs::GetString("list"), "[5,6,7]");
  // A save writes the whole list, so the 8 that was added silently is stored now, along with the
  // removal of the 5.
  list->RemoveAt(0);
  EXPECT_EQ(PlayerPrefs::GetString("list"), "[6,7,8]");

  TWPrefListDirty<int> loaded("list");
  EXPECT_EQ(*loaded.Value(), (EventList<int>{6, 7, 8}));
}

TEST_F(TWPrefJsonTest, ListFieldWithoutAutosaveOrWithBadTextStartsEmpty) {
  // One bad element spoils the whole list: the 1 before it is not kept.
  PlayerPrefs::SetString("list", "[1,\"two\"]");
  TWPrefListClean<int> bad("list");
  EXPECT_TRUE(bad.Value()->empty());
  EXPECT_EQ(console_.Count(LogType::Warning), 1);

  // With false, changes to the list are not saved by themselves and SaveData has to be called.
  TWPrefListClean<int> manual("manual", false);
  manual.Value()->Add(1);
  EXPECT_FALSE(PlayerPrefs::HasKey("manual"));
  manual.SaveData();
  EXPECT_EQ(PlayerPrefs::GetString("manual"), "[1]");
}

TEST_F(TWPrefJsonTest, AListThatOutlivesItsFieldStopsSaving) {
  std::shared_ptr<EventList<int>> list;
  {
    TWPrefListClean<int> field("list");
    // Shared ownership keeps the list alive after the field is gone. The field must have dropped
    // its listener by then, or the Add below would still reach it.
    list = field.Value();
  }
  list->Add(1);
  EXPECT_FALSE(PlayerPrefs::HasKey("list"));
}

TEST_F(TWPrefJsonTest, EqualityIsIdentityOfValues) {
  auto shared = std::make_shared<Settings>();
  TWPrefCDirty<Settings> a("a", shared);
  // Fields a and b have different keys but hold one object, so they are equal: the key takes no
  // part. Field c holds separate settings with the same content and is not equal to them.
  TWPrefCDirty<Settings> b("b", shared);
  TWPrefCDirty<Settings> c("c", std::make_shared<Settings>());
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  // Same accepts null fields: two nulls are the same, a field and a null are not.
  EXPECT_TRUE(TWPrefC<Settings>::Same(nullptr, nullptr));
  EXPECT_FALSE(TWPrefC<Settings>::Same(&a, nullptr));
}

}  // namespace

// Integer fields take only numbers that fit them; anything else is a decode failure
// like any other (one warning, the default kept), never a wrapped or undefined value.
struct StoredNumber {
  const char* name;
  // Placed into the JSON as it stands, so a text case has to bring its own quotes.
  const char* text;
  bool decodes;
  // Expected number; not looked at when decodes is false.
  int level;
};

class TWPrefJsonNumbers : public TWPrefJsonTest,
                          public ::testing::WithParamInterface<StoredNumber> {};

TEST_P(TWPrefJsonNumbers, IntegerFieldsTakeOnlyNumbersThatFit) {
  const StoredNumber& stored = GetParam();
  const std::string text = std::string(R"({"level":)") + stored.text + R"(,"name":"n"})";
  PlayerPrefs::SetString("s", text);
  const Settings fallback{-1, "default"};
  // The same text is read through a struct field and a shared-object field, so both paths are held
  // to one rule.
  const Settings read = TWPrefSClean<Settings>("s", fallback).Value();
  const auto shared = TWPrefCClean<Settings>("s", nullptr).Value();
  if (stored.decodes) {
    EXPECT_EQ(read, (Settings{stored.level, "n"}));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->level, stored.level);
    EXPECT_EQ(console_.Count(LogType::Warning), 0);
  } else {
    EXPECT_EQ(read, fallback);
    EXPECT_EQ(shared, nullptr);
    // One warning from each of the two fields.
    EXPECT_EQ(console_.Count(LogType::Warning), 2);
  }
  EXPECT_EQ(PlayerPrefs::GetString("s"), text) << "the stored text is left alone";
}

// Fractions are cut, not rounded, so 2.9 gives 2, and -7e2 is accepted as -700 because it is whole
// and in range. 2147483648 is one past the largest int, with or without a decimal point. 1e41 fits
// a double but no integer, 1e400 does not even fit a double, and 18446744073709551616 is 2 to the
// power 64, one more than an unsigned 64-bit number can hold.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TWPrefJsonNumbers,
    ::testing::Values(StoredNumber{"Largest", "2147483647", true, 2147483647},
                      StoredNumber{"Lowest", "-2147483648", true, -2147483648},
                      StoredNumber{"FractionCutOff", "2.9", true, 2},
                      StoredNumber{"WholeFloat", "-7e2", true, -700},
                      StoredNumber{"HugeExponent", "1e41", false, 0},
                      StoredNumber{"BeyondDouble", "1e400", false, 0},
                      StoredNumber{"OnePastTheLargest", "2147483648", false, 0},
                      StoredNumber{"OneBelowTheLowest", "-2147483649", false, 0},
                      StoredNumber{"FloatPastTheLargest", "2147483648.0", false, 0},
                      StoredNumber{"BeyondSixtyFourBits", "18446744073709551616", false, 0},
                      StoredNumber{"Text", "\"5\"", false, 0}),
    [](const ::testing::TestParamInfo<StoredNumber>& param) {
      // The name becomes part of the test's name, so it must be unique and made of letters and
      // digits.
      return std::string(param.param.name);
    });

TEST_F(TWPrefJsonTest, ListsAndSpansOfIntegersAreCheckedToo) {
  // The 1 would fit, but 1e41 does not, and that empties the whole list.
  PlayerPrefs::SetString("list", "[1,1e41]");
  EXPECT_TRUE(TWPrefListClean<int>("list").Value()->empty());
  // The default of 5 ticks in differs from zero, so getting it back shows the fallback and not a
  // number forced to fit.
  PlayerPrefs::SetString("span", "1e41");
  EXPECT_EQ(TWPrefSClean<engine::TimeSpan>("span", engine::TimeSpan(5)).Value(),
            engine::TimeSpan(5));
  EXPECT_EQ(console_.Count(LogType::Warning), 2);
}
