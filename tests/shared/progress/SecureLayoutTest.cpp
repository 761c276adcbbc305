// The one set of golden vectors for the tamper-evident int and flag layout. Saved
// profiles hold exactly these entries, so they must never change; both the profile
// and the older preference facade are held to them.

#include "foundation/prefs/SecurePrefs.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "foundation/legacy/Prefs.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/PlayerData.h"

namespace {

using engine::PlayerPrefs;

// One row per entry point to the same layout. Plain function pointers suffice because the lambdas
// in the table capture nothing, and the shared signatures let each test body run unchanged against
// every row.
struct Facade {
  const char* name;
  void (*setInt)(const std::string&, int);
  int (*getInt)(const std::string&, int);
  void (*setBool)(const std::string&, bool);
  bool (*getBool)(const std::string&, bool);
};

const Facade kFacades[] = {
    {"Shared", [](const std::string& k, int v) { SecurePrefs::SetInt(k, v); },
     [](const std::string& k, int d) { return SecurePrefs::GetInt(k, d); },
     [](const std::string& k, bool v) { SecurePrefs::SetBool(k, v); },
     [](const std::string& k, bool d) { return SecurePrefs::GetBool(k, d); }},
    {"Profile", [](const std::string& k, int v) { PlayerData::SetIntSecure(k, v); },
     [](const std::string& k, int d) { return PlayerData::GetIntSecure(k, d); },
     [](const std::string& k, bool v) { PlayerData::SetBoolSecure(k, v); },
     [](const std::string& k, bool d) { return PlayerData::GetBoolSecure(k, d); }},
    {"LegacyPrefs", &TWSharedScripts::Prefs::SetIntSecure, &TWSharedScripts::Prefs::GetIntSecure,
     &TWSharedScripts::Prefs::SetBoolSecure,
     [](const std::string& k, bool d) { return TWSharedScripts::Prefs::GetBoolSecure(k, d); }},
};

// Every test starts on a fresh in-memory store.
class SecurePrefsTest : public ::testing::TestWithParam<Facade> {
 protected:
  // The cast is to a reference, so a store of another type throws std::bad_cast here instead of
  // leaving a null pointer for the tests to follow.
  engine::MemoryPreferenceStore* store_ =
      &dynamic_cast<engine::MemoryPreferenceStore&>(PlayerPrefs::Store());
};

// An int takes two entries: the number itself under the scrambled key, and a check string under
// the plain key. Both are compared with literals, because a round trip alone would still pass if
// writer and reader changed together.
TEST_P(SecurePrefsTest, IntsAreStoredAsTheGoldenEntries) {
  struct Vector {
    const char* key;
    int value;
    const char* scrambledKey;
    const char* check;
  };
  const Vector vectors[] = {
      {"GemValue", 10, "v6>'2=F6", "`_"},
      {"CurrentRank", 98, "rFCC6?E#2?<", "hg"},
      {"Coins", -5, "r@:?D", "\\d"},
      {"StarsInRank", 0, "$E2CDx?#2?<", "_"},
      {"MusicMuted", INT_MIN, "|FD:4|FE65", "\\a`cfcgbecg"},
      {"Max", INT_MAX, "|2I", "a`cfcgbecf"},
  };
  const Facade& facade = GetParam();
  for (const auto& v : vectors) {
    facade.setInt(v.key, v.value);
    EXPECT_EQ(store_->Values().at(v.scrambledKey), engine::MemoryPreferenceStore::Value(v.value))
        << v.key;
    EXPECT_EQ(store_->Values().at(v.key),
              engine::MemoryPreferenceStore::Value(std::string(v.check)))
        << v.key;
    // The default 12345 is none of the vector values, so a read that rejected its own entry would
    // show up here.
    EXPECT_EQ(facade.getInt(v.key, 12345), v.value) << v.key;
  }
  // Six vectors with two entries each make twelve. A larger count would mean a stray key, a
  // smaller one that two keys collided.
  EXPECT_EQ(store_->Values().size(), 2 * std::size(vectors)) << "nothing else is written";
}

TEST_P(SecurePrefsTest, AnIntWhoseHalvesDisagreeReadsAsTheDefault) {
  const Facade& facade = GetParam();
  // The edits go through the raw preferences, past the facade, so they change one half of the pair
  // and leave the other as it was written.
  struct Edit {
    const char* what;
    void (*apply)();
  };
  const Edit edits[] = {
      {"value edited", [] { PlayerPrefs::SetInt("r@:?D", 999999); }},
      {"check edited", [] { PlayerPrefs::SetString("Coins", "_"); }},
      {"check deleted", [] { PlayerPrefs::DeleteKey("Coins"); }},
      {"value deleted", [] { PlayerPrefs::DeleteKey("r@:?D"); }},
      {"value of another type", [] { PlayerPrefs::SetFloat("r@:?D", 1250.0f); }},
  };
  for (const auto& edit : edits) {
    // Writing again before each edit restores both halves, including one that the previous edit
    // deleted or gave another type, so every case starts from a valid 1250.
    facade.setInt("Coins", 1250);
    edit.apply();
    EXPECT_EQ(facade.getInt("Coins", -7), -7) << edit.what;
  }
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(facade.getInt("Coins", -7), -7) << "never written";
}

// Unlike an int, a flag has no check entry: the plain key stays absent and the scrambled key alone
// decides the answer.
TEST_P(SecurePrefsTest, FlagsAreOneOrZeroUnderTheScrambledKeyOnly) {
  const Facade& facade = GetParam();
  facade.setBool("CompTut", true);
  EXPECT_EQ(store_->Values().at("r@>A%FE"), engine::MemoryPreferenceStore::Value(1));
  EXPECT_FALSE(PlayerPrefs::HasKey("CompTut"));
  EXPECT_TRUE(facade.getBool("CompTut", false));
  facade.setBool("CompTut", false);
  EXPECT_EQ(store_->Values().at("r@>A%FE"), engine::MemoryPreferenceStore::Value(0));
  EXPECT_FALSE(facade.getBool("CompTut", true));
  // A stored number other than 1 reads as false even with a default of true. The default is used
  // only when the entry is missing, as the next two reads show.
  PlayerPrefs::SetInt("r@>A%FE", 2);
  EXPECT_FALSE(facade.getBool("CompTut", true)) << "only 1 is true";
  EXPECT_TRUE(facade.getBool("Missing", true));
  EXPECT_FALSE(facade.getBool("Missing", false));
  // Writing the flag twice reused one entry, and reading the missing key created none.
  EXPECT_EQ(store_->Values().size(), 1u);
}

// The row's name becomes the suffix of each test's name, so a failure tells which facade broke.
// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Facades, SecurePrefsTest, ::testing::ValuesIn(kFacades),
                         [](const ::testing::TestParamInfo<Facade>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
