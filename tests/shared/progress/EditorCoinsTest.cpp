/*
 * Checks a component that adds coins on request and destroys its own game object once it starts.
 * The coins have to pass through GameData's balance setter, because that is where the coin
 * achievements are fed.
 */
#include "shared/progress/EditorCoins.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Handle.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"

namespace {

using EditorCoinsTest = engine::testing::EngineFixture;

bool CoinHoardAchieved() {
  return std::any_of(Achievements::AchievementsArray.begin(), Achievements::AchievementsArray.end(),
                     [](const Achievements& a) {
                       return a.Type() == AchievementType::HaveCoins && a.IsComplete();
                     });
}

TEST_F(EditorCoinsTest, AddsThroughTheBalanceSetterAndRemovesItsObjectAtStart) {
  LoadEmptyScene();
  engine::GameObject* object = engine::GameObject::Create("Cheat");
  engine::Handle<EditorCoins> cheat = object->AddComponent<EditorCoins>();
  engine::Handle<engine::GameObject> held = object;

  // Called before the first frame, while the component still exists; the step below starts it and
  // removes the object. The handles then read null instead of dangling.
  cheat->AddCoins();
  EXPECT_EQ(GameData::CoinsToSpend(), 100000);
  EXPECT_TRUE(CoinHoardAchieved()) << "the rise went through the setter";

  StepFrames(1);
  EXPECT_EQ(held.Get(), nullptr) << "the whole object goes, not just the component";
  EXPECT_EQ(cheat.Get(), nullptr);
}

}  // namespace
