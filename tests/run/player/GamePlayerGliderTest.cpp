// The glide's length, its end, the broken-bridge hold, the flight-tile requests after it
// and the coin rings laid ahead.

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/input/Touch.h"
#include "run/player/PlayerAnimation.h"
#include "run/track/CoinCircleGenerator.h"
#include "run/track/GameCoinManager.h"
#include "run/track/leveldata/TWTile.h"
#include "tests/run/player/PlayerRunFixture.h"
#include "tests/run/powerups/RecordingHud.h"

namespace {

using engine::Vector3;

struct LengthCase {
  int level;
  float power;
  float expected;
};

// GlideLength is called without a player and takes its input from GameData, so these cases need no
// run.
class GlideLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(GlideLengthTest, LevelsLengthTimesTheChargePlusTheBase) {
  GameData::GliderLevel = GetParam().level;
  GameData::GliderPower = GetParam().power;
  GameData::BaseGlider = 5.0f;
  EXPECT_FLOAT_EQ(GamePlayer::GlideLength(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Charges, GlideLengthTest,
    ::testing::Values(LengthCase{0, 0.0f, 5.0f},
                      LengthCase{0, 1.0f, PlayerData::GliderLengths[0] + 5.0f},
                      LengthCase{7, 0.5f, PlayerData::GliderLengths[7] * 0.5f + 5.0f},
                      // An edited profile's level beyond the table flies the last length.
                      LengthCase{40, 1.0f, PlayerData::GliderLengths.back() + 5.0f}));

// The glide's routines on a run whose player is not stepped, so only they act.
class GliderTest : public runtest::PlayerRunFixture {
 protected:
  void SetUp() override {
    PlayerRunFixture::SetUp();
    hud = engine::GameObject::Create("Menus")->AddComponent<RecordingHud>();
    GameData::GameState = GameState::Playing;
    player->CreatePlayer();
    glider = engine::GameObject::Create("Glider");
    player->m_PlayerGliderObject = glider;
    // Starts closed, so that the opening test sees the change.
    glider->SetActive(false);
    // With no charge the level's table entry is multiplied by 0 and the base alone remains,
    // whatever the level.
    GameData::GliderPower = 0.0f;
    GameData::BaseGlider = 2.0f;  // a glide of 2 s
    for (const auto& cell : dash->m_cells) {
      cell->SetHasInitialized(true);
      cell->TileDefinition = std::make_shared<TWTile>();
    }
  }

  // The condition is tested before each step, so one that already holds gives 0. One that never
  // holds gives the cap, 60 s by default, which fails the callers' checks instead of hanging.
  float SecondsUntil(const std::function<bool()>& condition, int most = 60 * 60) {
    int frames = 0;
    while (!condition() && frames < most) {
      StepFrames(1);
      ++frames;
    }
    return static_cast<float>(frames) * kFrame;
  }

  // The pointer from lock() is gone once this returns, so the cell must be alive and owned
  // elsewhere, as the cells in dash->m_cells are.
  stCell& Current() { return *GameData::PlayerCurrentCell.lock(); }

  RecordingHud* hud = nullptr;
  engine::GameObject* glider = nullptr;
};

// StartCoroutine runs StopFlying up to its first wait, which is why one frame is already off the 2
// s before any step. At the end of the glide the routine sets the falling animation, levels the
// target tilt, hides the three HUD parts in this order and records the profile's flags.
TEST_F(GliderTest, TheGlideEndsAfterItsLengthAndAsksForFlightTilesThreeAndEighteenSecondsOn) {
  player->currentPlayerState = PlayerState::Flying;
  player->playerMovement->m_TargetTilt = 1.5f;
  player->StartCoroutine(player->StopFlying());
  EXPECT_FLOAT_EQ(player->gliderTimeRemaining, 2.0f - kFrame);
  const float glide =
      SecondsUntil([&] { return player->currentPlayerState == PlayerState::Running; });
  EXPECT_NEAR(glide, 2.0f, 1.5f * kFrame);
  EXPECT_EQ(player->playerAnim->m_playerAnimationState, PlayerAnimation::AnimationState::FALLING);
  EXPECT_FLOAT_EQ(player->playerMovement->m_TargetTilt, 0.0f);
  EXPECT_EQ(hud->glider, (std::vector<std::string>{"hide meter", "hide tap", "hide tilt"}));
  EXPECT_TRUE(PlayerData::BeenOnHill());
  EXPECT_TRUE(PlayerData::Glided());

  // Raised by hand so that the check below shows the routine lowering it when it raises the second
  // flag.
  GameData::SpawnFlightTiles = true;
  const float first = SecondsUntil([] { return GameData::SpawnFlightTiles2; });
  EXPECT_NEAR(first, 3.0f, 1.5f * kFrame);
  EXPECT_FALSE(GameData::SpawnFlightTiles);
  const float second = SecondsUntil([] { return !GameData::SpawnFlightTiles2; });
  // The second measurement starts where the first stopped, so it is about 15 s, and only the sum
  // gives the 18 s since the glide. Adding two frame counts calls for the wider margin.
  EXPECT_NEAR(first + second, 18.0f, 2.5f * kFrame);
}

// Three seconds into a 2 s glide the time stands near -1, so the clock runs on while the bridge
// holds the car up. Once neither the current cell nor the next is a broken bridge, the glide ends
// within two frames, its time being long spent.
TEST_F(GliderTest, ABrokenBridgeBelowHoldsTheGlideWithTheTimeGoingNegative) {
  Current().CellType = enCellType::Broken_Bridge;
  player->currentPlayerState = PlayerState::Flying;
  player->StartCoroutine(player->StopFlying());
  StepFrames(3 * 60);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Flying);
  EXPECT_LT(player->gliderTimeRemaining, -0.9f);
  // The next cell counts as much as the current one.
  Current().CellType = enCellType::Run;
  Current().NeighbourN->CellType = enCellType::Broken_Bridge;
  StepFrames(30);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Flying);
  Current().NeighbourN->CellType = enCellType::Run;
  StepFrames(2);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
}

// OpenGlider sets the full time at once, but activates the glider object only when the bridge is
// behind. The time is therefore still a whole 2 s here, with no frame taken off as in StopFlying.
TEST_F(GliderTest, TheGliderOpensOnceClearOfABrokenBridge) {
  Current().CellType = enCellType::Broken_Bridge;
  player->StartCoroutine(player->OpenGlider());
  EXPECT_FLOAT_EQ(player->gliderTimeRemaining, 2.0f);
  StepFrames(30);
  EXPECT_FALSE(glider->activeSelf());
  Current().CellType = enCellType::Run;
  StepFrames(2);
  EXPECT_TRUE(glider->activeSelf());
}

// The routine runs to its end in spite of the death: 150 frames are 2.5 s, past the 2 s glide. It
// puts the glider away and hides the three HUD parts, but must not overwrite Dead with Running,
// which would bring the car back to life.
TEST_F(GliderTest, ACarThatDiedInTheGlideStaysDeadWithTheGliderPutAway) {
  player->currentPlayerState = PlayerState::Flying;
  glider->SetActive(true);
  player->StartCoroutine(player->StopFlying());
  StepFrames(30);
  player->currentPlayerState = PlayerState::Dead;
  StepFrames(2 * 60);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
  EXPECT_FALSE(glider->activeSelf());
  EXPECT_EQ(hud->glider.size(), 3u);
}

// The 210 frames would be enough to finish the glide. An untouched state and an empty HUD list
// show that the routine stopped without its clean-up, unlike after a death.
TEST_F(GliderTest, LeavingTheRunEndsTheGlideWithoutItsLastSteps) {
  player->currentPlayerState = PlayerState::Flying;
  player->StartCoroutine(player->StopFlying());
  StepFrames(30);
  GameData::GameState = GameState::MainMenu;
  StepFrames(3 * 60);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Flying);
  EXPECT_TRUE(hud->glider.empty());
}

TEST_F(GliderTest, ATapIsForwardedToTheGliderMeter) {
  player->OnTapReceived(nullptr, engine::Touch{});
  EXPECT_EQ(hud->taps, 1);
}

class GlideCoinRingTest : public GliderTest {
 protected:
  // The coin manager has to exist before rings are made, since their coins are counted in it. The
  // car's position is fixed here because the rings are placed relative to it.
  void SetUp() override {
    GliderTest::SetUp();
    engine::GameObject::Create("Coins")->AddComponent<GameCoinManager>();
    GameData::PlayerPosition = {0.0f, 3.0f, 10.0f};
  }
  // Rings made by calling every frame for that long.
  void Glide(float seconds, bool fromDeathRocket) {
    // The small allowance keeps rounding in the summed time from adding a call: 2 s gives 120
    // calls and 0.7 s gives 42.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) {
      StepFrames(1);
      player->CreateCoinRings(fromDeathRocket);
    }
  }
};

// A ring falls due on the first frame past 0.65 s, which is the 40th, so 120 calls make three. The
// extra 0.7 s, 42 calls, brings exactly one more.
TEST_F(GlideCoinRingTest, ARingOfSevenCoinsEverySixtyFiveHundredthsAheadOfTheCar) {
  engine::Random::InitState(7);
  GameData::PlayerTimer = 0.2f;
  Glide(2.0f, false);
  // Being a reference to the cell's own list, this also shows the fourth ring, made further down.
  const auto& rings = Current().m_CoinCircles;
  ASSERT_EQ(rings.size(), 3u);  // at 0.67, 1.33 and 2.0 s
  for (const auto& ring : rings) {
    EXPECT_EQ(ring->coins.size(), 7u);
    // With the car at height 3 and z 10, a ring lies 0.4 above it and 35 ahead. Only the sideways
    // place is random.
    const Vector3 at = ring->coinHolderTran->position();
    EXPECT_LE(std::abs(at.x), 1.875f);
    EXPECT_FLOAT_EQ(at.y, 3.4f);
    EXPECT_FLOAT_EQ(at.z, 45.0f);
  }
  // The same seed lays the same rings.
  const float firstX = rings[0]->coinHolderTran->position().x;
  EXPECT_NE(firstX, rings[1]->coinHolderTran->position().x);
  // Seeding again just before the fourth ring makes it repeat the first one's draw, and so its x.
  engine::Random::InitState(7);
  Glide(0.7f, true);
  ASSERT_EQ(rings.size(), 4u);
  EXPECT_FLOAT_EQ(rings[3]->coinHolderTran->position().x, firstX);
  // The death rocket's rings lie 20 further on.
  EXPECT_FLOAT_EQ(rings[3]->coinHolderTran->position().z, 65.0f);
}

// At 0.6 the car is past the middle of its cell, so the ring is stored with the northern
// neighbour. The timer stays there for the second half, where the last cell has no neighbour to
// take one.
TEST_F(GlideCoinRingTest, PastTheMiddleOfACellTheRingGoesOnTheNextAndWithoutOneIsNotMade) {
  GameData::PlayerTimer = 0.6f;
  Glide(0.7f, false);
  EXPECT_TRUE(Current().m_CoinCircles.empty());
  EXPECT_EQ(Current().NeighbourN->m_CoinCircles.size(), 1u);

  GameData::PlayerCurrentCell = dash->m_cells.back();
  Glide(0.7f, false);
  EXPECT_TRUE(dash->m_cells.back()->m_CoinCircles.empty());
  // Seven coins are the first ring alone, so the ring that was not made left no stray coins
  // either.
  EXPECT_EQ(GameCoinManager::GetInstance()->Coins.size(), 7u);
}

}  // namespace

namespace {

// A run down a hill onto a mega ramp whose road ends at the lip: the ground beyond lies
// ten lower, as after every hill.
class MegaRampFlightTest : public runtest::PlayerRunFixture {
 protected:
  void SetUp() override {
    PlayerRunFixture::SetUp();
    PlayerData::SetCompletedTutorial(true);
    ground->SetActive(false);
    // The lip is three and a half cell lengths from zero, at the far end of the ramp cell if cells
    // are centred on their positions.
    const float lip = 3 * stCell::kLength + stCell::kLength / 2.0f;
    // Centre and length work out to a road from z -40 to the lip, and a box one high centred at
    // -0.5 has its top at 0. The next box starts at the lip, runs on for 400 and has its top at
    // -10.
    Box({0, -0.5f, (lip - 40.0f) / 2.0f}, {20, 1, lip + 40.0f}, "Road");
    Box({0, -10.5f, lip + 200.0f}, {20, 1, 400.0f}, "Road");
    dash->m_cells[2]->CellType = enCellType::Hill_Down;
    dash->m_cells[3]->CellType = enCellType::Mega_Ramp;
    hud = engine::GameObject::Create("Menus")->AddComponent<RecordingHud>();
  }

  void Box(Vector3 centre, Vector3 size, const char* name) {
    engine::GameObject* box = engine::GameObject::Create(name);
    box->SetLayer(GamePlayer::WALKABLE_LAYER);
    box->AddComponent<engine::BoxCollider>(centre, size);
  }

  RecordingHud* hud = nullptr;
};

// Takes the whole flight through its states in order: OnHill, MegaRamp, Flying, Running. Each wait
// is an assertion, because the later checks mean nothing if a state is never reached.
TEST_F(MegaRampFlightTest, OffTheLipTheCarGlidesForItsLengthAndComesDown) {
  PlayerData::SetGlider(2);  // the glider's upgrade level, read at the run's start
  GameData::GliderPower = 0.5f;
  GameData::BaseGlider = 5.0f;
  const float length = PlayerData::GliderLengths[2] * 0.5f + 5.0f;
  StartRun();
  ASSERT_EQ(GameData::GliderLevel, 2);
  GameData::InCutscene = false;
  follow->lerping = false;
  ASSERT_TRUE(
      StepUntil([&] { return player->currentPlayerState == PlayerState::OnHill; }, 60 * 30));
  // A tap on the hill reaches the glider meter.
  player->OnTapReceived(nullptr, engine::Touch{});
  EXPECT_EQ(hud->taps, 1);
  ASSERT_TRUE(
      StepUntil([&] { return player->currentPlayerState == PlayerState::MegaRamp; }, 60 * 30));
  ASSERT_TRUE(
      StepUntil([&] { return player->currentPlayerState == PlayerState::Flying; }, 60 * 30));
  // The apex: the climb stops and the glide's clock starts.
  ASSERT_TRUE(StepUntil([&] { return movement().m_PlayerJumpVelocity <= 0.0f; }, 60 * 10));
  EXPECT_EQ(player->currentPlayerState, PlayerState::Flying);
  const float height = car().position().y;
  EXPECT_GT(height, 3.0f);
  // The car has been Flying since before the apex, yet nearly the full length is left, so the
  // climb does not use up glide time.
  EXPECT_NEAR(player->gliderTimeRemaining, length, 2.0f * kFrame);
  ASSERT_NE(player->m_PlayerGliderObject.Get(), nullptr);
  EXPECT_TRUE(player->m_PlayerGliderObject->activeSelf());
  StepFrames(60);
  EXPECT_NEAR(car().position().y, height, 0.01f);  // held up while it glides
  // Includes the 60 frames just stepped, so that the count runs from the apex.
  int frames = 60;
  while (player->currentPlayerState == PlayerState::Flying && frames < 60 * 60) {
    StepFrames(1);
    ++frames;
  }
  EXPECT_NEAR(static_cast<float>(frames) * kFrame, length, 2.0f * kFrame);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
  EXPECT_FALSE(player->m_PlayerGliderObject->activeSelf());
  // Down onto the lower road.
  StepFrames(4 * 60);
  // Four seconds are allowed for the fall to the lower road.
  EXPECT_NEAR(car().position().y, -10.0f, 0.05f);
}

}  // namespace
