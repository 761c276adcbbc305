/*
 * Checks a preference store against a real database file in a temporary folder. Typically one
 * store sets values and saves, then a second one opened on the same path reads them back, so what
 * is compared comes from the file and not from the first store's memory. Damaged and unopenable
 * paths are judged by the errors the console capture counts as well as by the values. The last
 * test forks a process that saves without pause, kills it, and checks that the file holds one
 * complete save.
 */
#include "platform/prefs/FilePreferenceStore.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Console.h"
#include "platform/files/Files.h"
#include "tests/platform/prefs/KeyChurn.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

class FilePreferenceStoreTest : public ::testing::Test {
 protected:
  std::string StorePath() const { return temp_.Path("prefs/player.db"); }
  testing::TempFolder temp_;
  ConsoleCapture console_;
};

TEST_F(FilePreferenceStoreTest, SavedValuesSurviveReopening) {
  // Used as key and as value: its quote would end an SQL literal if either were pasted into a
  // statement instead of bound.
  const std::string tricky = "'; DROP TABLE prefs; --";
  {
    FilePreferenceStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    store.SetInt("coins", -42);
    store.SetFloat("volume", 0.75f);
    store.SetString("name", "Zoë \"Z\"");
    store.SetString(tricky, tricky);
    store.SetString("", "empty key");
    // Saved once before it is deleted, so the second save has to remove a row already in the file,
    // not just drop a pending change.
    store.SetInt("gone", 1);
    ASSERT_TRUE(store.Save());
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Save());
  }
  FilePreferenceStore store(StorePath());
  EXPECT_EQ(store.GetInt("coins", 0), -42);
  EXPECT_EQ(store.GetFloat("volume", 0), 0.75f);
  EXPECT_EQ(store.GetString("name", ""), "Zoë \"Z\"");
  EXPECT_EQ(store.GetString(tricky, ""), tricky);
  EXPECT_EQ(store.GetString("", ""), "empty key");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(console_.Count(LogType::Error), 0);
}

TEST_F(FilePreferenceStoreTest, DefaultPathIsInThePersistentDataFolder) {
  EXPECT_EQ(FilePreferenceStore::DefaultPath(), temp_.Path("data/PlayerPrefs.db"));
  PlayerPrefs::SetStore(std::make_unique<FilePreferenceStore>(FilePreferenceStore::DefaultPath()));
  PlayerPrefs::SetInt("a", 4);
  EXPECT_TRUE(PlayerPrefs::Save());
  // The store installed above is still in place, so this second one sees the value only if Save
  // committed it to the file.
  EXPECT_EQ(FilePreferenceStore(FilePreferenceStore::DefaultPath()).GetInt("a", 0), 4);
  PlayerPrefs::Reset();
}

TEST_F(FilePreferenceStoreTest, AnotherTypeReadsAsTheDefault) {
  FilePreferenceStore store(StorePath());
  store.SetString("k", "5");
  store.SetInt("i", 3);
  store.Save();
  FilePreferenceStore reopened(StorePath());
  // Each default differs from what a conversion would give: text "5" must read as 9, not 5, and
  // int 3 as 1.5, not 3.
  EXPECT_EQ(reopened.GetInt("k", 9), 9);
  EXPECT_EQ(reopened.GetFloat("i", 1.5f), 1.5f);
  EXPECT_EQ(reopened.GetString("i", "d"), "d");
  EXPECT_TRUE(reopened.HasKey("k"));
}

TEST_F(FilePreferenceStoreTest, OnlySavedChangesReachTheFile) {
  {
    FilePreferenceStore store(StorePath());
    store.SetInt("a", 1);
    store.Save();
    // These two changes are left unsaved when the store goes out of scope; closing it must not
    // write them.
    store.SetInt("a", 2);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasUnsavedChanges());
  }
  FilePreferenceStore store(StorePath());
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_FALSE(store.HasKey("b"));
  // The clear and the new value go out in one save, so the clear must take effect first or "c"
  // would be lost with the old rows.
  store.DeleteAll();
  store.SetInt("c", 3);
  store.Save();
  FilePreferenceStore cleared(StorePath());
  EXPECT_FALSE(cleared.HasKey("a"));
  EXPECT_EQ(cleared.GetInt("c", 0), 3);
}

// The keys changed and deleted between saves come from a pool the store keeps and go
// back to it at each save: many keys churned across many saves still reach the file as
// the changes left them.
TEST_F(FilePreferenceStoreTest, ManyKeysChurnedAcrossSavesReopenAsTheyWereLeft) {
  testing::KeyChurn churn(5);
  {
    FilePreferenceStore store(StorePath());
    for (int step = 1; step <= 6000; ++step) {
      churn.Step(store);
      // 6000 steps give 24 saves, the last on the final step, so nothing is pending when the store
      // closes.
      if (step % 250 == 0) {
        ASSERT_TRUE(store.Save());
      }
    }
    churn.ExpectHeldBy(store);
  }
  FilePreferenceStore reopened(StorePath());
  churn.ExpectHeldBy(reopened);
}

TEST_F(FilePreferenceStoreTest, UnreadableFileIsMovedAsideNotOverwritten) {
  Files::CreateDirectories(temp_.Path("prefs"));
  const std::string junk = "this is not a database, but somebody's data";
  Files::WriteBytes(StorePath(), std::vector<std::uint8_t>(junk.begin(), junk.end()));
  FilePreferenceStore store(StorePath());
  EXPECT_TRUE(store.IsOpen());
  EXPECT_EQ(console_.Count(LogType::Error), 1);
  EXPECT_EQ(Files::ReadText(StorePath() + ".corrupt"), junk);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(FilePreferenceStore(StorePath()).GetInt("a", 0), 1);
}

TEST_F(FilePreferenceStoreTest, UnopenableStoreFailsItsSavesLoudly) {
  Files::CreateDirectories(StorePath());  // a folder where the file should be
  FilePreferenceStore store(StorePath());
  EXPECT_FALSE(store.IsOpen());
  store.SetInt("a", 1);
  // Without a file the store still works in memory; only saving fails.
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Files::DirectoryExists(StorePath()));
  // Both the failed open and the failed save should be heard, hence at least two errors.
  EXPECT_GE(console_.Count(LogType::Error), 2);
}

// A child saves complete generations in a loop and is killed at random moments;
// every reopen must show one whole generation, never a mix, never an error.
TEST_F(FilePreferenceStoreTest, KilledMidSaveKeepsAWholeState) {
  constexpr int kKills = 25;
  int lastGeneration = 0;
  unsigned seed = 12345;
  for (int round = 0; round < kKills; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Console::SetEcho(false);
      FilePreferenceStore store(StorePath());
      // Carries on from the generation on file, so the numbers keep rising from round to round.
      int generation = store.GetInt("a", 0);
      for (;;) {
        ++generation;
        store.SetInt("a", generation);
        store.SetString("s", std::to_string(generation));
        store.SetFloat("f", static_cast<float>(generation));
        // Every third generation deletes the key, so saves mix deletions with writes: 6 leaves no
        // "odd", 7 leaves "7".
        if (generation % 3 == 0)
          store.DeleteKey("odd");
        else
          store.SetString("odd", std::to_string(generation));
        store.SetInt("b", generation);
        store.Save();
      }
    }
    seed = seed * 1103515245u + 12345u;
    // Waits 3000 to 32999 microseconds; the first seed, 3554416254, gives 3000 + 24438 = 27438.
    std::this_thread::sleep_for(std::chrono::microseconds(3000 + (seed >> 8) % 30000));
    kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the file is reopened, or it could still be saving.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    ConsoleCapture console;
    // Closed at the end of each round, so the next fork does not carry an open SQLite connection
    // into the child.
    FilePreferenceStore store(StorePath());
    ASSERT_TRUE(store.IsOpen());
    ASSERT_EQ(console.Count(LogType::Error), 0)
        << "round " << round << ": "
        << (console.Entries().empty() ? "" : console.Entries().back().message);
    const int a = store.GetInt("a", 0);
    // Equal is allowed: the child may die before its first save of the round.
    EXPECT_GE(a, lastGeneration);
    if (a == 0) {
      EXPECT_FALSE(store.HasKey("b")) << "nothing saved yet, so nothing at all";
    } else {
      EXPECT_EQ(store.GetInt("b", -1), a) << "round " << round;
      EXPECT_EQ(store.GetString("s", ""), std::to_string(a));
      EXPECT_EQ(store.GetFloat("f", -1), static_cast<float>(a));
      EXPECT_EQ(store.HasKey("odd"), a % 3 != 0);
      if (a % 3 != 0) {
        EXPECT_EQ(store.GetString("odd", ""), std::to_string(a));
      }
    }
    lastGeneration = a;
  }
  // Guards against an empty pass, where every child died before saving anything.
  EXPECT_GT(lastGeneration, 0);
  EXPECT_FALSE(Files::FileExists(StorePath() + ".corrupt"));
}

}  // namespace
}  // namespace engine
