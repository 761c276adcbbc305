// Pick-ups taken by the driving car along its path, and the power-up parts the run sets up.

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/pooling/PoolingManager.h"
#include "platform/templates/TemplateStore.h"
#include "run/powerups/PlayerPowerups.h"
#include "run/track/PowerUpObject.h"
#include "tests/run/player/PlayerRunFixture.h"
#include "tests/run/powerups/RecordingHud.h"

namespace {

using engine::Vector3;

// Runs the player on a track with a pooling manager, a recording HUD and one pick-up template,
// written as a file and loaded by name. The tests lay pick-ups on cells themselves, so what the
// car meets is known.
class GamePlayerPowerupsTest : public runtest::PlayerRunFixture {
 protected:
  void SetUp() override {
    PlayerRunFixture::SetUp();
    engine::GameObject::Create("Pooling")->AddComponent<PoolingManager>();
    hud = engine::GameObject::Create("Menus")->AddComponent<RecordingHud>();
    std::ofstream(folder_.Path("Pickup.json")) << R"({"template": 1})";
    pickUp = engine::TemplateStore::Load("Pickup");
  }

  // The cell owns the pick-up, so a smaller PowerUps list is the sign that one was taken.
  void Lay(stCell& cell, PowerUpType type, Vector3 at) {
    cell.PowerUps.push_back(
        std::make_unique<PowerUpObject>(PoolingManager::Create(pickUp, at), type));
  }

  RecordingHud* hud = nullptr;
  const engine::ObjectTemplate* pickUp = nullptr;
};

TEST_F(GamePlayerPowerupsTest, TheDrivingCarTakesAPickUpInItsLaneAndLeavesTheOthers) {
  StartRun();
  GameData::InCutscene = false;
  follow->lerping = false;
  stCell& second = *dash->m_cells[1];
  Lay(second, PowerUpType::Magnet, {0.0f, 0.5f, second.CellPosition.z});
  // Lies 1.5 to the side and 5 further on, so the car passes it only after taking the magnet.
  Lay(second, PowerUpType::DoubleJump, {1.5f, 0.5f, second.CellPosition.z + 5.0f});
  ASSERT_TRUE(StepUntil([] { return GameData::MagnetTimeRemaining > 0.0f; }, 60 * 10));
  ASSERT_EQ(second.PowerUps.size(), 1u);
  EXPECT_EQ(second.PowerUps[0]->type, PowerUpType::DoubleJump);
  EXPECT_EQ(hud->calls.back().type, PowerUpType::Magnet);
  // Driven past, the jetpack in the next lane stays where it lies.
  StepFrames(3 * 60);
  EXPECT_EQ(second.PowerUps.size(), 1u);
  EXPECT_FALSE(player->playerPowerups->CanDoubleJump);
  // The magnet runs on frame time while the car drives.
  EXPECT_LT(GameData::MagnetTimeRemaining, 8.0f - 2.9f);
}

TEST_F(GamePlayerPowerupsTest, EveryRunStartsWithFreshPowerups) {
  StartRun();
  // Holding on to the first object keeps its memory in use, so the new one cannot share its
  // address and the comparison is reliable.
  const std::shared_ptr<PlayerPowerups> first = player->playerPowerups;
  ASSERT_NE(first, nullptr);
  first->CanDoubleJump = true;
  player->CreatePlayer();
  EXPECT_NE(player->playerPowerups, first);
  EXPECT_FALSE(player->playerPowerups->CanDoubleJump);
}

}  // namespace
