// The missions ask for the unlock sound through an event, since the audio sits above them.
#include "shared/progress/ProgressSounds.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "shared/progress/Mission.h"
#include "tests/shared/progress/RecordingMenuManager.h"
#include "tests/support/EngineFixture.h"

namespace {

// Both tests share a scene holding one recording menu manager and a listener on the static unlock
// event. The listener stores a queue length rather than a bare count, so the recorded values prove
// order as well as number.
class ProgressSoundsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    menus = engine::GameObject::Create("Menus")->AddComponent<RecordingMenuManager>();
    // Each sound notes how many notifications were queued when it played.
    ProgressSounds::PlayUIUnlock +=
        [this] { unlocks.push_back(menus->PendingNotifications().size()); };
  }

  RecordingMenuManager* menus = nullptr;
  std::vector<std::size_t> unlocks;
};

TEST_F(ProgressSoundsTest, EachCompletionOrSkipPlaysTheUnlockOnceAfterItsNotification) {
  Mission::UpdateCurrentMissionSet();
  Mission::AddProgressToMissions(MissionType::CollectCoins, 200.0f);
  EXPECT_TRUE(unlocks.empty()) << "not complete yet";
  // Whichever of these two calls completes the mission, the single entry shows that the other
  // played nothing. Its value 1 means the notification was already queued when the sound was
  // raised.
  Mission::AddProgressToMissions(MissionType::CollectCoins, 50.0f);
  Mission::AddProgressToMissions(MissionType::CollectCoins, 50.0f);
  EXPECT_EQ(unlocks, (std::vector<std::size_t>{1})) << "once, with its notification queued";

  Mission& skipped = Mission::OneStarMissions[2];
  skipped.Skip = true;
  skipped.SetProgress(static_cast<float>(skipped.Goal()));
  EXPECT_EQ(unlocks, (std::vector<std::size_t>{1, 2}));
}

TEST_F(ProgressSoundsTest, AResetForgetsTheListeners) {
  // The listener added in SetUp captures the fixture, so one that outlived its test would write
  // into a destroyed object.
  engine::StaticState::ResetAll();
  EXPECT_TRUE(ProgressSounds::PlayUIUnlock.Empty());
}

}  // namespace
