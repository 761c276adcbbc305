// The preference file damaged in many ways, and a device that will not let it be
// written: the game always starts, keeps every value it can still read, and can
// save again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/files/Files.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "tests/platform/prefs/ProfileFixture.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;
// SQLite's default page size. The helpers below find pages by it, so the damage lands where
// intended only while the store's files use pages of this size.
constexpr std::size_t kPage = 4096;

// A missing file reads as empty, which lets a log that was never there compare equal to its
// missing copy.
Bytes Read(const std::string& path) {
  return Files::ReadBytes(path).value_or(Bytes{});
}
// A failed assertion leaves only this helper. The caller runs on with the failure recorded.
void Write(const std::string& path, const Bytes& bytes) {
  ASSERT_TRUE(Files::WriteBytes(path, bytes));
}

// Finds the page where the key index begins, asked of the file on disk, which must still be sound
// at that moment. SQLite also lists the index it makes by itself for a PRIMARY KEY. 0 is not a
// page number and means that no index was read.
int IndexRootPage(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt,
                     nullptr);
  const int page = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return page;
}

// Pages count from 1, as SQLite numbers them: page 3 covers bytes 8192 to 12287. Both ends are
// held to the file's size, so a short last page is filled only as far as it goes.
void Fill(Bytes& bytes, std::size_t page, std::uint8_t value) {
  const std::size_t begin = (page - 1) * kPage;
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(std::min(begin, bytes.size())),
            bytes.begin() + static_cast<std::ptrdiff_t>(std::min(begin + kPage, bytes.size())),
            value);
}
// The seed fixes the bytes, so a row of the table does the same damage on each run.
void Randomise(Bytes& bytes, std::size_t page, unsigned seed) {
  std::mt19937 random(seed);
  for (std::size_t i = (page - 1) * kPage; i < std::min(page * kPage, bytes.size()); ++i)
    bytes[i] = static_cast<std::uint8_t>(random());
}
// Overwrites the first match in place, so both texts must have the same length. Otherwise bytes
// after the match are lost or part of the old text stays.
void ReplaceText(Bytes& bytes, const std::string& from, const std::string& to) {
  auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  ASSERT_NE(at, bytes.end()) << from;
  std::copy(to.begin(), to.end(), at);
}

std::string Folder(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

class StoreDamageTest : public ProfileFileTest {
 protected:
  // The member hides the free function of the same name, so the call has to be qualified.
  void AddCommitLeftInTheLog() { engine::AddCommitLeftInTheLog(StorePath()); }

  // The game starts on the damaged file, keeps only true values, and can save again.
  // Answers how many of the profile's values it kept.
  int StartAndSaveAgain(bool valuesMayDiffer) {
    // The store is closed at the end of the inner block, so the check that follows looks at what
    // reached the file and not at values in memory. It expects the count taken before the save.
    int kept = 0;
    {
      FilePreferenceStore store(StorePath());
      EXPECT_TRUE(store.IsOpen());
      kept = Profile::Kept(store, valuesMayDiffer);
      store.SetInt("after", 1);
      EXPECT_TRUE(store.Save());
    }
    ExpectSavedSound(StorePath(), kept, valuesMayDiffer);
    return kept;
  }

  ConsoleCapture console_;
};

// One row of the damage table: how the bytes are spoilt and how much of the profile must come
// through.
struct Damage {
  const char* name;
  // Works on the bytes in memory. The path is passed along so that a row can ask the file on disk,
  // not yet overwritten, where its index lies.
  std::function<void(Bytes&, const std::string& path)> apply;
  bool withLog;     // the last commit still lies in the write-ahead log
  int minimumKept;  // values of the profile that must survive
  // Set for random bytes, which can turn a stored value into another that still reads. Zeros and
  // cuts are expected to lose values but not to change them.
  bool mayDiffer;
};

class StoreDamageTable : public StoreDamageTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(StoreDamageTable, StartsKeepsWhatIsReadableAndSavesAgain) {
  const Damage& damage = GetParam();
  WriteProfile();
  if (damage.withLog)
    AddCommitLeftInTheLog();
  // Read before the store starts, so that it can be compared with the copy moved aside. Without a
  // log both are empty.
  const Bytes log = Read(StorePath() + "-wal");
  Bytes bytes = Read(StorePath());
  // The damage is worked out before anything is written, because some rows still need to query the
  // sound file.
  damage.apply(bytes, StorePath());
  Write(StorePath(), bytes);

  const int kept = StartAndSaveAgain(damage.mayDiffer);
  EXPECT_GE(kept, damage.minimumKept);
  ASSERT_TRUE(Files::FileExists(StorePath() + ".corrupt")) << "the damage is found";
  EXPECT_EQ(Read(StorePath() + ".corrupt"), bytes) << "kept aside as it was";
  EXPECT_EQ(Read(StorePath() + ".corrupt-wal"), log) << "with its log";
  EXPECT_GE(console_.Count(LogType::Error), 1);
}

// The size is captured by value, since the damage is applied long after this call has ended.
// Taking the smaller size keeps a short file from growing with zeros.
const auto kTruncateTo = [](std::size_t size) {
  return [size](Bytes& bytes, const std::string&) { bytes.resize(std::min(size, bytes.size())); };
};

// Rows that leave the table's own pages alone must keep every value; the others ask for no
// minimum, only for a start and a new save. TruncatedMidPage leaves two whole pages and 123 bytes
// of the third. For a file of 9 pages, MiddlePageRandomised would strike page 9 / 2 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(
    Damages, StoreDamageTable,
    ::testing::Values(
        Damage{"TruncatedToHalf", [](Bytes& b, const std::string&) { b.resize(b.size() / 2); },
               false, 0, false},
        // The quick check passes such a file; the rest of the page would read as zeros.
        Damage{"LastPageCutShort", [](Bytes& b, const std::string&) { b.resize(b.size() - 100); },
               false, 0, false},
        Damage{"TruncatedInsideTheHeader", kTruncateTo(60), false, 0, false},
        Damage{"TruncatedMidPage", kTruncateTo(2 * kPage + 123), false, 0, false},
        Damage{"FirstPageZeroed", [](Bytes& b, const std::string&) { Fill(b, 1, 0); }, false, 0,
               false},
        Damage{"LastPageZeroed", [](Bytes& b, const std::string&) { Fill(b, b.size() / kPage, 0); },
               false, 0, false},
        Damage{"MiddlePageRandomised",
               [](Bytes& b, const std::string&) { Randomise(b, b.size() / kPage / 2 + 1, 7); },
               false, 0, true},
        Damage{"FirstPageRandomised", [](Bytes& b, const std::string&) { Randomise(b, 1, 11); },
               false, 0, true},
        // Rows are read from the table itself: a broken key index loses nothing.
        Damage{"KeyIndexZeroed",
               [](Bytes& b, const std::string& path) {
                 Fill(b, static_cast<std::size_t>(IndexRootPage(path)), 0);
               },
               false, Profile::kAll, false},
        Damage{"SchemaTextChanged",
               [](Bytes& b, const std::string&) { ReplaceText(b, "PRIMARY KEY", "PRIMARY KEX"); },
               false, 0, false},
        Damage{"ColumnRenamed",
               [](Bytes& b, const std::string&) {
                 // The rows themselves are untouched and all must be kept, so reading them back
                 // cannot depend on the column being called value.
                 ReplaceText(b, "value NOT NULL", "valux NOT NULL");
               },
               false, Profile::kAll, false},
        Damage{"KeyIndexZeroedBesideALog",
               [](Bytes& b, const std::string& path) {
                 Fill(b, static_cast<std::size_t>(IndexRootPage(path)), 0);
               },
               true, Profile::kAll, false}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

TEST_F(StoreDamageTest, TheLastCommitInTheLogSurvivesTheMoveAside) {
  WriteProfile();
  AddCommitLeftInTheLog();
  Bytes bytes = Read(StorePath());
  Fill(bytes, static_cast<std::size_t>(IndexRootPage(StorePath())), 0);
  Write(StorePath(), bytes);
  {
    FilePreferenceStore store(StorePath());
    // This value was committed to the log alone, so finding it shows that the log was read
    // together with the damaged file.
    EXPECT_EQ(store.GetInt("late", 0), 99);
  }
  // The copy aside, opened with its log, is the file as it was at the last commit.
  sqlite3* db = nullptr;
  // SQLite looks for a log under the database's own name with -wal added, so the log is picked up
  // here only if it was moved aside under the matching name.
  ASSERT_EQ(sqlite3_open_v2((StorePath() + ".corrupt").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  // The key index was zeroed in this copy. NOT INDEXED keeps SQLite from looking the key up there
  // and makes it search the table instead.
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs NOT INDEXED WHERE key = 'late'", -1,
                               &stmt, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 99);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// Damage that appears while the game runs shows only when it next saves: that save
// puts everything the game holds into a fresh file.
TEST_F(StoreDamageTest, DamageFoundBySaveMovesEverythingToAFreshFile) {
  WriteProfile();
  FilePreferenceStore store(StorePath());
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // A second connection changes the stored table definition behind the store's back. The new
    // schema_version makes the store's open connection read the definition again; without it, it
    // could go on using the one it remembers.
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_master SET sql = replace(sql, 'value', 'valux')"
                           " WHERE name = 'prefs';"
                           "PRAGMA schema_version = 100;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  store.SetInt("after", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(Files::FileExists(StorePath() + ".corrupt"));
  // A new capture, so that only messages from reopening the file are counted and not those from
  // the save that found the damage.
  ConsoleCapture console;
  FilePreferenceStore again(StorePath());
  EXPECT_EQ(console.Count(LogType::Error), 0);
  EXPECT_EQ(Profile::Kept(again, false), Profile::kAll);
  EXPECT_EQ(again.GetInt("after", 0), 1);
}

TEST_F(StoreDamageTest, EachDamagedFileGoesAsideUnderItsOwnName) {
  Files::CreateDirectories(Folder(StorePath()));
  // Each round closes its store before the next file is written. The x file must still be intact
  // after the y file has gone aside, so the second one needs a numbered name.
  for (int round = 0; round < 2; ++round) {
    Write(StorePath(), Bytes(100, static_cast<std::uint8_t>('x' + round)));
    FilePreferenceStore store(StorePath());
    EXPECT_TRUE(store.IsOpen());
  }
  EXPECT_EQ(Read(StorePath() + ".corrupt"), Bytes(100, 'x'));
  EXPECT_EQ(Read(StorePath() + ".corrupt.1"), Bytes(100, 'y'));
}

// Thousands of small damages in the field came down to these kinds; a seeded run of
// them checks the promises hold whatever the details.
TEST_F(StoreDamageTest, ManyRandomDamagesNeverStopTheGame) {
  WriteProfile();
  const Bytes pristine = Read(StorePath());
  // The fixed seed repeats the same damages on each run, so a round that fails can be run again.
  std::mt19937 random(20261227);
  for (int round = 0; round < 80; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Leftovers would spoil the next round: an old log could be read together with the new file,
    // and old copies would push the next one to a higher number. Removing a file that is not there
    // is no error.
    for (const char* suffix : {"", "-wal", "-shm", ".corrupt", ".corrupt-wal", ".corrupt-shm"})
      std::filesystem::remove(StorePath() + suffix);
    for (int n = 1; n < 4; ++n)
      std::filesystem::remove(StorePath() + ".corrupt." + std::to_string(n));
    Bytes bytes = pristine;
    const std::size_t pages = bytes.size() / kPage;
    bool mayDiffer = false;
    switch (random() % 4) {
      case 0:
        // The new length runs from 0 to one byte less than before, so something is always cut and
        // the file may end up empty.
        bytes.resize(random() % bytes.size());
        break;
      case 1:
        Fill(bytes, 1 + random() % pages, 0);
        break;
      case 2:
        Randomise(bytes, 1 + random() % pages, static_cast<unsigned>(random()));
        mayDiffer = true;
        break;
      default:
        // Changes 1 to 16 bytes. The mask is between 1 and 255, never 0, so each step really
        // alters its byte.
        for (int flips = 1 + static_cast<int>(random() % 16); flips > 0; --flips)
          bytes[random() % bytes.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        mayDiffer = true;
        break;
    }
    Write(StorePath(), bytes);
    StartAndSaveAgain(mayDiffer);
    // Stops at the first bad round, so the trace points to one round and later ones do not bury
    // it.
    if (HasFatalFailure() || ::testing::Test::HasFailure())
      break;
  }
}

// ---- a device that will not let the file be written ----

void SetMode(const std::string& path, mode_t mode) {
  ::chmod(path.c_str(), mode);
}

// True when the folder really refuses this process a new file.
bool FolderRefusesWrites(const std::string& folder) {
  // Tries a real write, because permission bits alone do not tell: a privileged process may write
  // in spite of them.
  const std::string probe = folder + "/probe";
  const bool wrote = Files::WriteBytes(probe, Bytes{1});
  std::filesystem::remove(probe);
  return !wrote;
}

struct Refusal {
  const char* name;
  // Makes the device refuse writes in the child; the second undoes it.
  std::function<bool(const std::string& path)> refuse;
  // Must undo the refusal within the same process, as the child has to save successfully
  // afterwards.
  std::function<void(const std::string& path)> allow;
  // Tells whether the store meets the refusal while opening, or is already open and meets it only
  // on saving.
  bool beforeOpen;
};

class StoreRefusalTable : public StoreDamageTest, public ::testing::WithParamInterface<Refusal> {};

// The child starts the game while it may not write: the profile is read, saves fail,
// and once writing is allowed again the next save opens the file and succeeds.
TEST_P(StoreRefusalTable, ReadsTheProfileFailsItsSavesAndRetries) {
  const Refusal& refusal = GetParam();
  WriteProfile();
  // Runs in a child because dropped permissions and lowered limits apply to the whole process and
  // would reach the other tests. Its result tells the step that failed: 1 the profile was not
  // read, 2 or 3 a save succeeded that should not have, 4 the save still failed once allowed, 5
  // some other check.
  const int result = testing::RunInChild([&] {
    if (!testing::DropFilePermissionOverrides())
      return testing::kChildCannotSetUp;
    std::unique_ptr<FilePreferenceStore> store;
    if (!refusal.beforeOpen)
      store = std::make_unique<FilePreferenceStore>(StorePath());
    if (!refusal.refuse(StorePath()))
      return testing::kChildCannotSetUp;
    if (refusal.beforeOpen)
      store = std::make_unique<FilePreferenceStore>(StorePath());
    if (Profile::Kept(*store, false) != Profile::kAll || store->GetFloat("volume", 0) != 0.25f)
      return 1;
    // Enough new text to make the file grow, so that a limit which lets the store open still stops
    // the save.
    for (int i = 0; i < Profile::kEntries; ++i)
      store->SetString("big" + std::to_string(i), std::string(500, 'b'));
    if (store->Save())
      return 2;
    // Saves a second time to see that a failed save is not taken as done: the changes must still
    // be pending, and the answer must be false again.
    if (store->Save())
      return 3;
    refusal.allow(StorePath());
    if (!store->Save())
      return 4;
    // Failures recorded in the child do not reach the parent's test result, so they are passed on
    // as a number.
    return ::testing::Test::HasFailure() ? 5 : 0;
  });
  if (result == testing::kChildCannotSetUp)
    GTEST_SKIP() << "this machine cannot refuse the child its writes";
  ASSERT_EQ(result, 0);

  // The parent opens the file itself, so what the child said it saved is checked from the disk.
  ConsoleCapture console;
  FilePreferenceStore store(StorePath());
  EXPECT_EQ(console.Count(LogType::Error), 0);
  EXPECT_EQ(Profile::Kept(store, false), Profile::kAll);
  EXPECT_EQ(store.GetString("big7", ""), std::string(500, 'b'));
  EXPECT_FALSE(Files::FileExists(StorePath() + ".corrupt")) << "a sound file is never moved";
}

// Stands in for a full disk. Writing past the limit raises SIGXFSZ, which by default ends the
// process; once it is ignored, the write fails with an error that the store can handle. Only the
// soft limit is lowered, so that it can be raised again without privileges.
bool LimitFileSize(rlim_t bytes) {
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = bytes;
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}
// Takes a path it does not use so that it fits the table's allow entry.
void LiftFileSizeLimit(const std::string&) {
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_FSIZE, &limit);
}

// A limit of 0 lets no file be written from the start. One of 8192, two pages, is set only after
// the store has opened, so it is the save that runs into it.
INSTANTIATE_TEST_SUITE_P(
    Refusals, StoreRefusalTable,
    ::testing::Values(Refusal{"ReadOnlyFolder",
                              [](const std::string& path) {
                                // The file itself stays writable; what is refused is making new
                                // files beside it, such as SQLite's journal or log.
                                SetMode(Folder(path), 0555);
                                return FolderRefusesWrites(Folder(path));
                              },
                              [](const std::string& path) { SetMode(Folder(path), 0755); }, true},
                      Refusal{"ReadOnlyFile",
                              [](const std::string& path) {
                                SetMode(path, 0444);
                                // Opens for writing without truncating, so the probe leaves the
                                // profile as it is.
                                const int fd = ::open(path.c_str(), O_WRONLY);
                                if (fd >= 0)
                                  ::close(fd);
                                return fd < 0;
                              },
                              [](const std::string& path) { SetMode(path, 0644); }, true},
                      Refusal{"DiskFullAtStart",
                              [](const std::string&) { return LimitFileSize(0); },
                              LiftFileSizeLimit, true},
                      Refusal{"DiskFullDuringTheSave",
                              [](const std::string&) { return LimitFileSize(8192); },
                              LiftFileSizeLimit, false}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine
