/*
 * Checks the lookup from a mission level to its badge object. The component builds its level map
 * from AllBadges when it starts, so the badges have to be filled in after creation and before the
 * first frame. Until then, and for levels that no badge lists, the lookup answers MoreComingSoon.
 */
#include "shared/progress/MissionBadges.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/Handle.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

// A mission screen's badges as a scene sets them up: bronze at levels 0 to 2, silver at
// 3 and 4, and the "more coming soon" object for the rest.
class MissionBadgesTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    soon = engine::GameObject::Create("MoreComingSoon");
    bronze = engine::GameObject::Create("Bronze");
    silver = engine::GameObject::Create("Silver");
  }

  // Call this before stepping a frame, because the map is built from these lists at start.
  void SetUpBadges(MissionBadges& badges) const {
    badges.MoreComingSoon = soon;
    badges.AllBadges = {{{0, 1, 2}, bronze}, {{3, 4}, silver}};
  }

  engine::GameObject* soon = nullptr;
  engine::GameObject* bronze = nullptr;
  engine::GameObject* silver = nullptr;
};

TEST_F(MissionBadgesTest, EachLevelShowsItsBadgeOnceStarted) {
  engine::testing::ScopedComponent<MissionBadges> badges("Badges");
  SetUpBadges(*badges);
  EXPECT_EQ(badges->GetBadgeAtLevel(1), soon) << "before start the map is not built";

  StepFrames(1);
  const struct {
    int level;
    engine::GameObject* icon;
  } cases[] = {{0, bronze}, {2, bronze}, {3, silver}, {4, silver}, {5, soon}, {-1, soon}};
  for (const auto& c : cases) {
    EXPECT_EQ(badges->GetBadgeAtLevel(c.level), c.icon) << c.level;
  }
  // Three bronze and two silver levels make 5. The lookups of 5 and -1 above added no entries of
  // their own.
  EXPECT_EQ(badges->BadgeToLevel.size(), 5u);
}

TEST_F(MissionBadgesTest, ALevelUnderTwoBadgesKeepsTheFirstAndSaysSo) {
  engine::ConsoleCapture console;
  engine::testing::ScopedComponent<MissionBadges> badges("Badges");
  SetUpBadges(*badges);
  // Level 2 is now listed by bronze and by silver; bronze comes first in AllBadges and keeps it.
  badges->AllBadges[1].LevelsShownAt.push_back(2);
  StepFrames(1);
  EXPECT_EQ(badges->GetBadgeAtLevel(2), bronze);
  EXPECT_TRUE(console.Contains(engine::LogType::Warning, "level 2"));
}

TEST_F(MissionBadgesTest, UnsetOrGoneObjectsAnswerNone) {
  engine::testing::ScopedComponent<MissionBadges> badges("Badges");
  badges->AllBadges = {{{0}, silver}};
  StepFrames(1);
  EXPECT_EQ(badges->GetBadgeAtLevel(7), nullptr) << "no MoreComingSoon set up";
  // The map still has an entry for level 0 after its object is destroyed, and the lookup answers
  // null, not a dangling pointer.
  engine::Object::Destroy(silver);
  StepFrames(1);
  EXPECT_EQ(badges->GetBadgeAtLevel(0), nullptr);
}

TEST_F(MissionBadgesTest, InstanceIsTheLiveComponent) {
  EXPECT_EQ(MissionBadges::Instance, nullptr);
  {
    engine::testing::ScopedComponent<MissionBadges> badges("Badges");
    EXPECT_EQ(MissionBadges::Instance, badges.get()) << "set at creation, before start";
    engine::testing::ScopedComponent<MissionBadges> other("Other");
    // The newest component takes over Instance while the older one is still alive.
    EXPECT_EQ(MissionBadges::Instance, other.get());
  }
  // Locals are destroyed in reverse order, so the newer component goes first; with both gone,
  // nothing stale is left behind.
  EXPECT_EQ(MissionBadges::Instance, nullptr);
}

}  // namespace
