#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/core/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "runmenus/MenuMysteryCard.h"
#include "services/popups/TWMsgBox.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace {

using scenario::ScenarioFixture;

class RunScenarioBase : public ScenarioFixture {
 protected:
  void Start(int rate) {
    ScenarioFixture::SetUp();
    fps = rate;
    Boot();
    Play();
  }
};

// Each scenario runs at 60 and at 30 frames a second.
class RunScenario : public RunScenarioBase, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Start(GetParam()); }
};

TEST_P(RunScenario, TheChainStreamsAheadOfTheCar) {
  // The open-road tiles, queued ahead of whatever the segments would draw, so nothing in
  // the lane ends this drive.
  const auto open = TWTileLoader::m_Instance->dict.at("Open Road Power-up");
  LayTrack({"Open Road Power-up"});
  for (int frame = 0; frame < fps * 60; ++frame) {
    while (GameData::TileSpawnList.size() <= csVellDash::kMaxQueuedTiles + 1)
      GameData::TileSpawnList.push_back(open);
    StepFrames(1, Frame());
  }
  EXPECT_FALSE(Dead());
  const auto current = GameData::PlayerCurrentCell.lock();
  ASSERT_NE(current, nullptr);
  // Some 30 cells at 0.4 to 0.6 cells a second.
  EXPECT_GT(GameData::DistanceThisRun, 25 * 25);
  EXPECT_GT(CarZ(), 25.0f * stCell::kLength);
  // The cells behind are dropped, and new ones always lie ahead.
  EXPECT_GE(dash->m_cells.front()->CellPosition.z, current->CellPosition.z - stCell::kLength);
  int ahead = 0;
  for (const auto& cell : dash->m_cells) {
    if (cell->CellPosition.z > current->CellPosition.z) {
      ++ahead;
      EXPECT_EQ(cell->TileDefinition, open);
    }
  }
  EXPECT_GE(ahead, 3);
}

// Drives the car at one tile's obstacle in the centre lane, with or without the move that
// gets it past.
enum class Move { None, Left, Jump, Slide };

struct ObstacleCase {
  const char* name;
  const char* tile;
  Move move;
  float before;  // units short of the obstacle's face when the move is made
  bool dies;
};

class ObstacleScenario : public RunScenarioBase,
                         public ::testing::WithParamInterface<std::tuple<ObstacleCase, int>> {
 protected:
  void SetUp() override { Start(std::get<1>(GetParam())); }
};

TEST_P(ObstacleScenario, TheRightMoveGetsPastAndNoMoveCrashes) {
  const ObstacleCase& c = std::get<0>(GetParam());
  LayTrack({c.tile});
  const float face = NearFace(*TileCell(0), 0.0f);
  ASSERT_LT(face, 1e8f);
  if (c.move != Move::None) {
    DriveTo(face, c.before);
    ASSERT_FALSE(Dead());
  }
  switch (c.move) {
    case Move::None:
      break;
    case Move::Left:
      Left();
      break;
    case Move::Jump:
      Jump();
      break;
    case Move::Slide:
      Slide();
      break;
  }
  DriveTo(face + 13.0f);
  EXPECT_EQ(Dead(), c.dies);
  if (c.dies) {
    // It crashed at the obstacle, not somewhere after it.
    EXPECT_NEAR(CarZ(), face, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleScenario,
    ::testing::Combine(
        ::testing::Values(
            ObstacleCase{"bus_in_the_lane", "Bus Centre", Move::None, 0, true},
            ObstacleCase{"lane_change_past_the_bus", "Bus Centre", Move::Left, 15, false},
            ObstacleCase{"low_fence", "Jump Fence Row", Move::None, 0, true},
            ObstacleCase{"jump_over_the_fence", "Jump Fence Row", Move::Jump, 4, false},
            ObstacleCase{"duck_fence", "Duck Fence Row", Move::None, 0, true},
            ObstacleCase{"slide_under_the_fence", "Duck Fence Row", Move::Slide, 3, false}),
        ::testing::Values(60, 30)),
    [](const auto& tested) {
      return std::string(std::get<0>(tested.param).name) + "_" +
             std::to_string(std::get<1>(tested.param)) + "fps";
    });

TEST_P(RunScenario, ASpringLiftsTheCar) {
  LayTrack({"Spring Over Buses"});
  const float face = NearFace(*TileCell(0), 0.0f);
  float top = 0.0f;
  while (CarZ() < face + 20.0f && !Dead()) {
    StepFrames(1, Frame());
    top = std::max(top, car().position().y);
  }
  // Twice a jump's speed: four times its height, well over the buses beside.
  EXPECT_GT(top, 3.0f);
  EXPECT_FALSE(Dead());
}

TEST_P(RunScenario, LandingOnARailStartsAGrind) {
  LayTrack({"Grind Centre"});
  const float rail = NearFace(*TileCell(0), 0.0f);
  DriveTo(rail, 4.0f);
  Jump();
  bool grinded = false;
  while (CarZ() < rail + 15.0f && !Dead()) {
    StepFrames(1, Frame());
    grinded = grinded || player->currentPlayerState == PlayerState::Grinding;
  }
  EXPECT_TRUE(grinded);
  EXPECT_FALSE(Dead());
}

TEST_P(RunScenario, ThePipeIsEntered) {
  LayTrack({"Pipe Centre"});
  const float bore = NearFace(*TileCell(0), 0.0f);
  bool inside = false;
  while (CarZ() < bore + 12.0f && !Dead()) {
    StepFrames(1, Frame());
    inside = inside || player->inPipe;
  }
  EXPECT_TRUE(inside);
  EXPECT_FALSE(Dead());
  EXPECT_FALSE(player->inPipe);  // and left at its far end
}

TEST_P(RunScenario, CoinsReachTheRunTotalsAndTheHeadsUpDisplay) {
  LayTrack({"Open Road Power-up", "Coin Weave"});
  DriveTo(TileCell(1)->CellPosition.z);
  EXPECT_FALSE(Dead());
  // Eight coins lie in the centre lane of the first tile.
  EXPECT_GE(GameData::CoinsCollectedOnRun, 8);
  const MenuPlay* hud = NMenuManager::Manager->m_MenuPlay;
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->CoinText.Get(), nullptr);
  EXPECT_EQ(hud->CoinText.Get()->text(), std::to_string(GameData::CoinsCollectedOnRun));
}

TEST_P(RunScenario, ACrashEndsInTheDeathHandOverAndTheProfileKeepsTheRun) {
  PlayerData::SetBestScore(1e6f);  // no new best: the death screen follows
  LayTrack({"Open Road Power-up", "Bus Centre"});
  const float face = NearFace(*TileCell(1), 0.0f);
  DriveTo(face + 5.0f);
  ASSERT_TRUE(Dead());
  menus = NMenuManager::Manager;
  Drive(1.7f);
  // The revive is offered; the player lets it go, as the revive menu reports.
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuResurrection);
  player->SendToDeathMenu();
  EXPECT_EQ(GameData::GameState, GameState::Death);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuDeath);
  const int distance = GameData::DistanceThisRun;
  const int coins = GameData::CoinsCollectedOnRun;
  EXPECT_GT(distance, 25);
  EXPECT_GT(coins, 0);

  Restart();
  EXPECT_EQ(PlayerData::TotalDistance(), distance);
  EXPECT_EQ(PlayerData::TotalCoins(), coins);
  EXPECT_EQ(PlayerData::Coins(), coins);
  EXPECT_EQ(PlayerData::SavedNumberOfRuns(), 1);
}

TEST_P(RunScenario, AnArmedDeathRocketRidesOnDroppingCoinRingsThenLands) {
  GameData::SetDeathRocketQuantity(1);
  GameData::ShouldDeathRocket = true;
  LayTrack({"Bus Centre"});
  DriveTo(NearFace(*TileCell(0), 0.0f) + 5.0f);
  ASSERT_EQ(player->currentPlayerState, PlayerState::DeathRocket);
  const int coins = GameData::CoinsCollectedOnRun;
  bool rings = false;
  for (int frame = 0; frame < fps * 12 && !Dead(); ++frame) {
    StepFrames(1, Frame());
    for (const auto& cell : dash->m_cells)
      rings = rings || !cell->m_CoinCircles.empty();
  }
  EXPECT_TRUE(rings);
  // The rings ahead are caught on the way.
  EXPECT_GT(GameData::CoinsCollectedOnRun, coins);
  Drive(3.5f);
  EXPECT_TRUE(Dead());
  EXPECT_EQ(NMenuManager::Manager->TopMenu(), NMenuManager::Manager->m_MenuResurrection);
}

TEST_P(RunScenario, QuittingFromThePauseMenuKeepsTheStockAndOffersNoRevive) {
  LayTrack({"Open Road Power-up"});
  Drive(2.0f);
  menus = NMenuManager::Manager;
  GameData::SetHelmetQuantity(3);
  menus->DisplayPauseMenu();
  ASSERT_NE(menus->m_MenuPause, nullptr);
  // Home, and yes to the question whether to leave the run; the menu slides out first.
  menus->m_MenuPause->MainMenuButtonOnClick();
  Drive(0.5f);
  ASSERT_NE(TWMsgBox::_Instance, nullptr);
  ASSERT_TRUE(TWMsgBox::IsShowingDialog());
  TWMsgBox::_Instance->ButtonYes_OnClick();
  Drive(2.0f);
  EXPECT_NE(GameData::GameState, GameState::Playing);
  // The run's own objects went (the main menu shows a car of its own).
  EXPECT_EQ(player->m_PlayerShadow.Get(), nullptr);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
  EXPECT_EQ(PlayerData::Helmet(), 3);
  Drive(3.0f);
  EXPECT_NE(menus->TopMenu(), menus->m_MenuResurrection);
  EXPECT_EQ(PlayerData::SavedNumberOfRuns(), 0);  // an abandoned run is not a finished one
}

TEST_P(RunScenario, AMysteryBoxCollectedInTheRunEndsOnTheCardScreen) {
  PlayerData::SetBestScore(1e6f);         // no new best: the death screen follows
  dash->timeSincePowerupSpawned = 30.0f;  // the first tile's pick-up is laid
  LayTrack({"Five Bendy Left", "Bus Centre"});
  const float face = NearFace(*TileCell(1), 0.0f);
  DriveTo(face + 5.0f);
  ASSERT_TRUE(Dead());
  EXPECT_TRUE(GameData::GotMysteryBoxThisRun);
  menus = NMenuManager::Manager;
  // The revive offer runs out; the death screen is put up and the cards over it a frame
  // later.
  bool deathScreen = false;
  for (int frame = 0; frame < fps * 15 && menus->TopMenu() != menus->m_MenuMysteryCard; ++frame) {
    StepFrames(1, Frame());
    deathScreen = deathScreen || menus->TopMenu() == menus->m_MenuDeath;
  }
  EXPECT_TRUE(deathScreen);
  ASSERT_NE(menus->m_MenuMysteryCard, nullptr);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuMysteryCard);
  EXPECT_FALSE(GameData::GotMysteryBoxThisRun);
  // The cards are dealt, one is picked and paid, and the player goes on to the result. The
  // death screen's interstitial may stand over the cards (holding the game's time): the
  // player closes it.
  MenuMysteryCard& cards = *menus->m_MenuMysteryCard;
  using engine::ads::AdFormat;
  using engine::ads::ScriptedAdNetwork;
  for (int frame = 0; frame < fps * 5 && !cards.canClick; ++frame) {
    if (ScriptedAdNetwork::Showing(AdFormat::Interstitial))
      ScriptedAdNetwork::CloseEarly(AdFormat::Interstitial);
    StepFrames(1, Frame());
  }
  ASSERT_TRUE(cards.canClick);
  cards.CardButton2OnClick();
  ASSERT_NE(cards.PrizeText.Get(), nullptr);
  EXPECT_FALSE(cards.PrizeText->text().empty());
  Drive(1.5f);
  cards.TapToContinueOnClick();
  Drive(1.0f);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuDeath);
}

// The car's box in the world, from the meshes it shows.
engine::Bounds WorldBox(const engine::GameObject& car) {
  engine::Bounds box;
  bool first = true;
  for (const engine::MeshFilter* filter : car.GetComponentsInChildren<engine::MeshFilter>()) {
    if (!filter->sharedMesh())
      continue;
    const engine::Bounds local = filter->sharedMesh()->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const engine::Vector3 p((corner & 1) ? local.max().x : local.min().x,
                              (corner & 2) ? local.max().y : local.min().y,
                              (corner & 4) ? local.max().z : local.min().z);
      const engine::Vector3 world = filter->transform().TransformPoint(p);
      if (first) {
        box = engine::Bounds(world, engine::Vector3::zero());
        first = false;
      } else {
        box.Encapsulate(world);
      }
    }
  }
  return box;
}

TEST_P(RunScenario, TheCameraStaysBehindTheCarThroughTheRunStart) {
  // The start glide, its hand-over to the follow, and the follow's easing after it: the
  // camera never hangs over the car (nor in it, whatever the model's height), and its
  // view does not swing.
  float pitch = engine::Camera::main()->transform().eulerAngles().x;
  for (int frame = 0; frame < fps * 3 && !Dead(); ++frame) {
    StepFrames(1, Frame());
    const engine::Transform& camera = engine::Camera::main()->transform();
    const engine::Bounds box = WorldBox(car().gameObject());
    ASSERT_GT(box.size().z, 0.5f);
    const engine::Vector3 apart = camera.position() - box.center;
    EXPECT_GT(engine::Vector3(apart.x, 0.0f, apart.z).magnitude(), box.size().z / 2.0f)
        << "frame " << frame;
    EXPECT_LT(std::abs(camera.eulerAngles().x - pitch), 3.0f) << "frame " << frame;
    pitch = camera.eulerAngles().x;
  }
}

INSTANTIATE_TEST_SUITE_P(Rates, RunScenario, ::testing::Values(60, 30),
                         [](const auto& tested) { return std::to_string(tested.param) + "fps"; });

}  // namespace
