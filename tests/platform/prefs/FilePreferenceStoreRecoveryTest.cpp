// What the game gets back from a damaged profile: the last good copy when it has one,
// else every row still readable, page by page where SQLite gives up on the file; the
// log says which, and the game saves again.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/files/Files.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PageScavenger.h"
#include "tests/platform/prefs/ProfileFixture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kPage = 4096;
constexpr std::uint8_t kTableLeaf = 0x0D;

Bytes Read(const std::string& path) {
  return Files::ReadBytes(path).value_or(Bytes{});
}

// The store's rows on the table leaf pages among the first `pages` of a sound file,
// counted from the pages' own headers (page 1 holds the schema, not the store's rows).
int RowsOnTableLeaves(const Bytes& file, std::size_t pages) {
  int rows = 0;
  for (std::size_t page = 2; page <= pages && page * kPage <= file.size(); ++page) {
    const std::size_t at = (page - 1) * kPage;
    if (file[at] == kTableLeaf)
      rows += (file[at + 3] << 8) | file[at + 4];
  }
  return rows;
}

class StoreRecoveryTest : public ProfileFileTest {
 protected:
  void Clean(bool keepLastGood) {
    for (const auto& entry : std::filesystem::directory_iterator(temp_.Path("prefs"))) {
      const std::string name = entry.path().string();
      if (keepLastGood && name == StorePath() + ".last-good")
        continue;
      std::filesystem::remove(entry.path());
    }
  }
  void Damage(const Bytes& bytes) { ASSERT_TRUE(Files::WriteBytes(StorePath(), bytes)); }

  // Starts the game on the damaged file: it opens, says which values it kept, keeps
  // the damaged file aside as it was, and saves again into a sound file. Answers how
  // many of the profile's values it has (each one true).
  int StartSayingAndSaveAgain(const Bytes& damaged, const std::string& says) {
    int kept = 0;
    {
      ConsoleCapture console;
      FilePreferenceStore store(StorePath());
      EXPECT_TRUE(store.IsOpen());
      EXPECT_TRUE(console.Contains(LogType::Error, says)) << "the log says: " << [&] {
        const auto entries = console.Entries();
        return entries.empty() ? std::string("nothing") : entries.back().message;
      }();
      kept = Profile::Kept(store, false);
      store.SetInt("after", 1);
      EXPECT_TRUE(store.Save());
    }
    EXPECT_EQ(Read(StorePath() + ".corrupt"), damaged) << "kept aside as it was";
    ExpectSavedSound(StorePath(), kept, false);
    return kept;
  }
};

// Without a last good copy, every row on a whole table page before the cut comes back
// (SQLite itself gives up on such a file, or reads a cut page's missing rest as zeros):
// a cut loses only the rows on the pages it took, a cut inside a page what that page
// held.
TEST_F(StoreRecoveryTest, ACutAtEveryPageBoundaryOrMidPageKeepsEveryRowOnTheWholePages) {
  WriteProfile();
  const Bytes pristine = Read(StorePath());
  const std::size_t pages = pristine.size() / kPage;
  ASSERT_GE(pages, 6u) << "the profile spans several pages";
  for (std::size_t whole = 0; whole < pages; ++whole) {
    for (const std::size_t extra : {std::size_t{0}, kPage / 2, std::size_t{1}}) {
      const std::size_t size = whole * kPage + extra;
      SCOPED_TRACE("cut at " + std::to_string(size));
      Clean(false);
      const Bytes cut(pristine.begin(), pristine.begin() + static_cast<std::ptrdiff_t>(size));
      Damage(cut);
      const int expected = RowsOnTableLeaves(pristine, whole);
      EXPECT_EQ(StartSayingAndSaveAgain(cut, "values that could be read"), expected);
      if (HasFailure())
        return;
    }
  }
}

TEST_F(StoreRecoveryTest, WithALastGoodCopyEveryCutRestoresTheWholeProfile) {
  WriteProfile();
  const Bytes pristine = Read(StorePath());
  ASSERT_TRUE(Files::FileExists(StorePath() + ".last-good"));
  for (std::size_t size = 0; size < pristine.size(); size += kPage / 2) {
    SCOPED_TRACE("cut at " + std::to_string(size));
    Clean(true);
    const Bytes cut(pristine.begin(), pristine.begin() + static_cast<std::ptrdiff_t>(size));
    Damage(cut);
    EXPECT_EQ(StartSayingAndSaveAgain(cut, "restored the last good copy"), Profile::kAll);
    if (HasFailure())
      return;
  }
}

// A flipped byte in a key passes SQLite's quick check: the full check finds it, in the
// table's copy of the key or in the index's.
TEST_F(StoreRecoveryTest, AFlippedKeyIsFoundAndTheLastGoodCopyRestored) {
  WriteProfile();
  const Bytes pristine = Read(StorePath());
  const std::string key = Profile::TextKey(117);
  std::vector<std::size_t> places;
  for (auto at = pristine.begin();
       (at = std::search(at, pristine.end(), key.begin(), key.end())) != pristine.end(); ++at)
    places.push_back(static_cast<std::size_t>(at - pristine.begin()));
  ASSERT_EQ(places.size(), 2u) << "once in the table, once in its index";
  for (const std::size_t place : places) {
    SCOPED_TRACE("key at " + std::to_string(place));
    Clean(true);
    Bytes flipped = pristine;
    flipped[place + key.size() - 1] ^= 0x01;  // "text117" reads as "text116"
    Damage(flipped);
    EXPECT_EQ(StartSayingAndSaveAgain(flipped, "restored the last good copy"), Profile::kAll);
    FilePreferenceStore store(StorePath());
    EXPECT_EQ(store.GetString(key, ""), Profile::TextValue(117));
  }
}

TEST_F(StoreRecoveryTest, AnEmptyOrOneByteProfileIsKeptAsideAndSaid) {
  for (const bool withLastGood : {false, true}) {
    for (const Bytes& bytes : {Bytes{}, Bytes{'S'}}) {
      SCOPED_TRACE(std::to_string(bytes.size()) + " bytes" +
                   (withLastGood ? ", with a last good copy" : ""));
      std::filesystem::remove_all(temp_.Path("prefs"));
      WriteProfile();
      Clean(withLastGood);
      Damage(bytes);
      const int kept = StartSayingAndSaveAgain(
          bytes, withLastGood ? "restored the last good copy"
                              : "only " + std::to_string(bytes.size()) + " bytes");
      EXPECT_EQ(kept, withLastGood ? Profile::kAll : 0);
    }
  }
}

// A process killed after a save leaves its last commit in the log alone: read page by
// page, the log's committed pages count over the file's.
TEST_F(StoreRecoveryTest, TheLastCommitInTheLogIsReadPageByPageToo) {
  WriteProfile();
  AddCommitLeftInTheLog(StorePath());
  std::filesystem::remove(StorePath() + ".last-good");
  Bytes damaged = Read(StorePath());
  damaged.resize(damaged.size() - kPage / 2);
  Damage(damaged);
  ConsoleCapture console;
  FilePreferenceStore store(StorePath());
  EXPECT_TRUE(console.Contains(LogType::Error, "values that could be read page by page"));
  EXPECT_EQ(store.GetInt("late", 0), 99);
  EXPECT_EQ(store.GetInt(Profile::IntKey(0), 0), Profile::IntValue(0));
}

TEST_F(StoreRecoveryTest, ALastGoodCopyDamagedTooGivesWayToTheReadableRows) {
  WriteProfile();
  Bytes good = Read(StorePath() + ".last-good");
  good.resize(good.size() - kPage / 2);
  ASSERT_TRUE(Files::WriteBytes(StorePath() + ".last-good", good));
  Bytes damaged = Read(StorePath());
  damaged.resize(damaged.size() - kPage);
  Damage(damaged);
  ConsoleCapture console;
  FilePreferenceStore store(StorePath());
  EXPECT_TRUE(console.Contains(LogType::Error, "(the last good copy is damaged too)"));
  EXPECT_TRUE(console.Contains(LogType::Error, "values that could be read"));
  EXPECT_GT(Profile::Kept(store, false), 0);
}

TEST_F(StoreRecoveryTest, TheLastGoodCopyFollowsEverySave) {
  FilePreferenceStore store(StorePath());
  for (int value = 1; value <= 3; ++value) {
    store.SetInt("coins", value);
    ASSERT_TRUE(store.Save());
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2((StorePath() + ".last-good").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
        SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'coins'", -1, &stmt, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), value);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  EXPECT_FALSE(Files::FileExists(StorePath() + ".last-good.new")) << "no copy left half made";
}

// The page reader on its own: the newest row of a key wins (a save replaces a row with
// a new one), and rows on the free list (deleted) stay deleted.
TEST(PageScavengerTest, TheNewestRowWinsAndDeletedRowsStayDeleted) {
  testing::TempFolder temp;
  const std::string path = temp.Path("p.db");
  {
    FilePreferenceStore store(path);
    Profile::Write(store);
    ASSERT_TRUE(store.Save());
    store.SetInt(Profile::IntKey(3), 12345);
    for (int i = 100; i < Profile::kEntries; ++i)
      store.DeleteKey(Profile::TextKey(i));
    ASSERT_TRUE(store.Save());
  }
  MemoryPreferenceStore found;
  ScavengePreferenceRows(Read(path), Read(path + "-wal"), found);
  EXPECT_EQ(found.GetInt(Profile::IntKey(3), 0), 12345);
  EXPECT_EQ(found.GetFloat("volume", 0.0f), 0.25f);
  EXPECT_EQ(found.GetString(Profile::TextKey(7), ""), Profile::TextValue(7));
  for (int i = 100; i < Profile::kEntries; ++i)
    EXPECT_FALSE(found.HasKey(Profile::TextKey(i))) << Profile::TextKey(i);
  EXPECT_EQ(found.Values().size(), static_cast<std::size_t>(Profile::kEntries + 100 + 1));
}

}  // namespace
}  // namespace engine
