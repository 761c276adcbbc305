// A settle that pays a rank-up, cut short by a crash at every save it makes: after
// each restart the balance holds the reward exactly once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/StaticState.h"
#include "platform/files/Files.h"
#include "platform/prefs/FilePreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::FilePreferenceStore;

// The device's store, except that the process dies at its n-th save, just before the
// save reaches the file or just after.
class DyingStore : public engine::PreferenceStore {
 public:
  // Saves are numbered from 1. If the process makes fewer than dieAtSave saves, it never dies and
  // ends normally.
  DyingStore(const std::string& path, int dieAtSave, bool afterSaving)
      : file_(path), dieAt_(dieAtSave), after_(afterSaving) {}
  // Everything except Save goes straight to the real file store, so the file is written just as it
  // would be without the kill.
  void SetInt(const std::string& key, int value) override { file_.SetInt(key, value); }
  int GetInt(const std::string& key, int d) const override { return file_.GetInt(key, d); }
  void SetFloat(const std::string& key, float value) override { file_.SetFloat(key, value); }
  float GetFloat(const std::string& key, float d) const override { return file_.GetFloat(key, d); }
  void SetString(const std::string& key, const std::string& value) override {
    file_.SetString(key, value);
  }
  std::string GetString(const std::string& key, const std::string& d) const override {
    return file_.GetString(key, d);
  }
  bool HasKey(const std::string& key) const override { return file_.HasKey(key); }
  void DeleteKey(const std::string& key) override { file_.DeleteKey(key); }
  void DeleteAll() override { file_.DeleteAll(); }
  // SIGKILL cannot be caught, so no destructor or later write runs. Dying before the save leaves
  // the file as the previous save left it; dying after it leaves the new data on disk while the
  // caller never learns of it.
  bool Save() override {
    const bool dies = ++saves_ == dieAt_;
    if (dies && !after_)
      raise(SIGKILL);
    const bool saved = file_.Save();
    if (dies)
      raise(SIGKILL);
    return saved;
  }

 private:
  FilePreferenceStore file_;
  int saves_ = 0;
  int dieAt_;
  bool after_;
};

constexpr int kCoins = 1000;
// What reaching rank 1 pays. It is written out here and not read from Mission, so the two have to
// be changed together.
constexpr int kRankUpReward = 200;

// What the game scene's start-up does with the profile, and the save after it.
void StartGameScene() {
  // The settle works on the loaded missions and may pay coins, so it comes after both loads.
  GameData::LoadSavedData();
  Mission::LoadAll();
  Mission::UpdateCurrentMissionSet();
  PlayerData::SaveAll();
}

// Acts as a restart of the game within one process: static state is cleared so that only the file
// carries anything over, and the new store is then owned by PlayerPrefs.
void UseStore(std::unique_ptr<engine::PreferenceStore> store) {
  engine::StaticState::ResetAll();
  engine::PlayerPrefs::SetStore(std::move(store));
}

class MissionSettleCrashTest : public ::testing::Test {
 protected:
  std::string StorePath() const { return temp_.Path("data/PlayerPrefs.db"); }

  // Rank 0 with 2 of its 3 stars, and slot A's one-star mission complete: settling
  // it ranks up and pays the reward.
  void WriteProfileAboutToRankUp() {
    UseStore(std::make_unique<FilePreferenceStore>(StorePath()));
    PlayerData::SetCoins(kCoins);
    PlayerData::SetIntSecure("CurrentRank", 0);
    PlayerData::SetIntSecure("StarsInRank", 2);
    PlayerData::SetIntSecure("CurrentMissionA", 0);
    PlayerData::SetIntSecure("CurrentMissionB", 1);
    PlayerData::SetIntSecure("CurrentMissionC", 2);
    PlayerData::SetIntSecure("MMission 1", 5);
    PlayerData::SetBoolSecure("CompletedMMission 1", true);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // Lets go of the store before the test reads the file's bytes as its template.
    engine::PlayerPrefs::Reset();
  }

  // The first restart may have to finish an interrupted settle, and the second must find nothing
  // left to pay. Both have to read 1000 + 200 = 1200; a lost reward would show 1000 and a double
  // one 1400. The three stars are used up by the rank, so none remain.
  void ExpectRewardedOnce(const std::string& when) {
    for (int restart = 0; restart < 2; ++restart) {
      UseStore(std::make_unique<FilePreferenceStore>(StorePath()));
      StartGameScene();
      EXPECT_EQ(PlayerData::Coins(), kCoins + kRankUpReward) << when << ", restart " << restart;
      EXPECT_EQ(Mission::CurrentRank, 1) << when;
      EXPECT_EQ(Mission::StarsInRank, 0) << when;
      EXPECT_EQ(Mission::OneStarMissions[0].TimesCompleted(), 1) << when;
      engine::PlayerPrefs::Reset();
    }
  }

  engine::testing::TempFolder temp_;
};

TEST_F(MissionSettleCrashTest, ACrashAtAnySaveOfTheSettlePaysTheRewardOnce) {
  WriteProfileAboutToRankUp();
  const auto prepared = engine::Files::ReadBytes(StorePath());
  ASSERT_TRUE(prepared);
  int killed = 0;
  // Each save position is tried twice, dying just before and just after the write.
  for (int dieAt = 1; dieAt <= 4; ++dieAt) {
    for (const bool afterSaving : {false, true}) {
      const std::string when = "killed " + std::string(afterSaving ? "after" : "before") +
                               " save " + std::to_string(dieAt);
      // The write-ahead log and shared-memory files must go too, or the database could replay the
      // previous round's log over the restored file.
      for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(StorePath() + suffix);
      ASSERT_TRUE(engine::Files::WriteBytes(StorePath(), *prepared));
      // The kill has to happen in a child process, since it would otherwise end the test program
      // itself.
      const int result = engine::testing::RunInChild([&] {
        UseStore(std::make_unique<DyingStore>(StorePath(), dieAt, afterSaving));
        StartGameScene();
        StartGameScene();  // a mission screen settles again
        return 0;
      });
      // 0 means the child made fewer saves than dieAt and finished; 128 + SIGKILL, which is 137,
      // means it was killed as planned. Another result is a different failure and stops the test.
      ASSERT_TRUE(result == 0 || result == 128 + SIGKILL) << when << ": " << result;
      killed += result != 0;
      ExpectRewardedOnce(when);
    }
  }
  EXPECT_GE(killed, 2) << "the settle saves at least once before the start-up's own save";
}

// The same settle killed by a signal at random moments of its run (opening the file,
// settling, inside the transaction, after it).
TEST_F(MissionSettleCrashTest, KilledAtRandomMomentsTheRewardIsPaidOnce) {
  WriteProfileAboutToRankUp();
  const auto prepared = engine::Files::ReadBytes(StorePath());
  ASSERT_TRUE(prepared);
  // The seed repeats the same delays on each run, but where a kill lands still depends on how the
  // system schedules the child.
  std::mt19937 random(31337);
  for (int round = 0; round < 30; ++round) {
    for (const char* suffix : {"", "-wal", "-shm"})
      std::filesystem::remove(StorePath() + suffix);
    ASSERT_TRUE(engine::Files::WriteBytes(StorePath(), *prepared));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Console::SetEcho(false);
      UseStore(std::make_unique<FilePreferenceStore>(StorePath()));
      StartGameScene();
      // Leaves without running the exit handlers or flushing the output buffers that the child
      // copied from the test program.
      _exit(0);
    }
    // Waits 0 to 5999 microseconds, so the kill may come before the store is opened, during the
    // settle or after the child has finished.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 6000));
    kill(child, SIGKILL);
    // Waits until the child is really gone before the file is opened again. It also reaps the
    // child; until then its process id stays reserved, so the signal above cannot reach an
    // unrelated process even if the child had already exited.
    waitpid(child, nullptr, 0);
    ExpectRewardedOnce("round " + std::to_string(round));
  }
}

}  // namespace
