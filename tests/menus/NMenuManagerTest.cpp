/*
 * Tests the life of the registered manager and what it collects. A manager sets the static pointer
 * in both NMenuManager and IMenuManager when it wakes and clears them when it is destroyed, unless
 * a later one has taken its place. The other tests read what reaches a manager: queued
 * notifications, revive progress and a completed mission.
 */
#include "menus/NMenuManager.h"

#include <gtest/gtest.h>

#include "platform/core/Handle.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/Mission.h"
#include "tests/support/EngineFixture.h"

namespace {

class NMenuManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(NMenuManagerTest, RegistersWhenItWakesAndForgetsWhenItGoes) {
  // Built inactive, it does not count until it wakes.
  engine::GameObject* object = engine::GameObject::Create("Menus");
  // Switched off before the component is added, since adding it to an active object registers it
  // at once, as the next test relies on.
  object->SetActive(false);
  auto* menus = object->AddComponent<NMenuManager>();
  EXPECT_EQ(NMenuManager::Manager, nullptr);
  EXPECT_EQ(IMenuManager::Manager, nullptr);
  object->SetActive(true);
  EXPECT_EQ(NMenuManager::Manager, menus);
  EXPECT_EQ(IMenuManager::Manager, menus) << "the run and the saved progress reach it too";

  engine::Object::Destroy(object);
  EXPECT_EQ(NMenuManager::Manager, menus) << "destruction waits for the end of the frame";
  StepFrames(1);
  EXPECT_EQ(NMenuManager::Manager, nullptr);
  EXPECT_EQ(IMenuManager::Manager, nullptr);
}

TEST_F(NMenuManagerTest, ALaterManagerTakesOverAndAnEarlierOneGoingLeavesItInPlace) {
  auto* first = engine::GameObject::Create("First")->AddComponent<NMenuManager>();
  auto* second = engine::GameObject::Create("Second")->AddComponent<NMenuManager>();
  EXPECT_EQ(NMenuManager::Manager, second);
  // Destroyed on the spot, so no frame is needed before the checks. A teardown that cleared the
  // pointers without comparing them with itself would lose the second manager here.
  engine::Object::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(NMenuManager::Manager, second);
  EXPECT_EQ(IMenuManager::Manager, second);
}

TEST_F(NMenuManagerTest, QueuesNotificationsAndCountsRevives) {
  auto* menus = engine::GameObject::Create("Menus")->AddComponent<NMenuManager>();
  menus->SendNotification("A", "first");
  // The trailing space has to survive the queue, so the text is stored untrimmed.
  menus->SendNotification("B", "second ");
  ASSERT_EQ(menus->PendingNotifications().size(), 2u);
  EXPECT_EQ(menus->PendingNotifications().front(), (NMenuManager::Notification{"A", "first"}));
  EXPECT_EQ(menus->PendingNotifications().back(), (NMenuManager::Notification{"B", "second "}));

  menus->OnResurrectionUsed();
  menus->OnResurrectionUsed();
  for (const Achievements& a : Achievements::AchievementsArray) {
    if (a.Type() == AchievementType::Resurrect) {
      EXPECT_FLOAT_EQ(a.Progress(), 2.0f) << a.Name();
    }
  }
}

TEST_F(NMenuManagerTest, ACompletedMissionIsQueuedAsANotification) {
  auto* menus = engine::GameObject::Create("Menus")->AddComponent<NMenuManager>();
  Mission::UpdateCurrentMissionSet();
  // Progress of 250 just meets a mission for 250 coins, and the manager made above receives the
  // notice.
  Mission::AddProgressToMissions(MissionType::CollectCoins, 250.0f);
  ASSERT_EQ(menus->PendingNotifications().size(), 1u);
  EXPECT_EQ(menus->PendingNotifications().front(),
            (NMenuManager::Notification{"Mission Complete", "Collect 250 coins in one run."}));
}

}  // namespace
