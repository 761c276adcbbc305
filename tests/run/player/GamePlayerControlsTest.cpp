/*
 * Feeds swipes and double taps to a player in a started run and checks which moves come of them:
 * lane changes, slides, jumps, helmets, side bumps and grinds. Most tests call the player's input
 * handlers directly, after setting its state, its cell or the tutorial tile, and read the result
 * from the movement fields, where a lane is 1.5 units of target tilt. The last test goes through
 * an InputManager instead, to cover subscribing and unsubscribing. Double taps depend on the
 * cell's type as well as the player's state, so those cases set both.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Console.h"
#include "platform/physics/BoxCollider.h"
#include "run/input/InputManager.h"
#include "run/player/NoJumpZone.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/TutorialMoves.h"
#include "run/powerups/HelmetController.h"
#include "run/track/leveldata/TWTile.h"
#include "shared/progress/Mission.h"
#include "shared/seams/menus/IMenuManager.h"
#include "shared/seams/runmenus/IMenuPlay.h"
#include "tests/run/player/PlayerRunFixture.h"

namespace {

using Direction = Swipe::SwipeDirection;
using engine::Vector3;
using runtest::PlayerRunFixture;

// A run under way on the flat track, the car on the ground in the centre lane.
class GamePlayerControlsTest : public PlayerRunFixture {
 protected:
  // The tutorial is marked complete so that tile names do not limit the moves; tests of the
  // tutorial switch it back off themselves.
  void SetUp() override {
    PlayerRunFixture::SetUp();
    PlayerData::SetCompletedTutorial(true);
    StartRun();
    GameData::InCutscene = false;
    StepFrames(2);
  }

  // Calls the handler as the input event would, with no sender, so the move has started or been
  // refused by the time this returns.
  void Swipe(Direction direction) { player->OnSwipeReceived(nullptr, direction); }
  bool Jumping() const { return player->playerMovement->m_PlayerJumpVelocity > 0.0f; }
  bool Sliding() const { return player->playerMovement->m_PlayerSlide > 0.0f; }
  float Target() const { return player->playerMovement->m_TargetTilt; }

  // The tile of the cell under the car, made for the test.
  TWTile& TileNamed(const std::string& name) {
    // The cell keeps the tile, so the returned reference shows later changes such as a cleared
    // name. It replaces whatever tile the cell had.
    auto tile = std::make_shared<TWTile>();
    tile->Name = name;
    GameData::PlayerCurrentCell.lock()->TileDefinition = tile;
    return *tile;
  }

  // A box on a layer, from x0 to x1 across, y0 to y1 up and z0 to z1 along.
  void Box(int layer, float x0, float x1, float y0, float y1, float z0, float z1) {
    // The bounds become the collider's centre and size while the object itself is not moved: 1.2
    // to 1.6 across gives centre 1.4 and width 0.4. Pass the lower bound first, or the size comes
    // out negative.
    engine::GameObject* box = engine::GameObject::Create("box");
    box->SetLayer(layer);
    box->AddComponent<engine::BoxCollider>(Vector3((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                                           Vector3(x1 - x0, y1 - y0, z1 - z0));
  }
};

// Which moves a swipe starts, by the car's state.
struct MoveCase {
  const char* name;
  PlayerState state;
  bool inPipe;
  // Goes into PlayerUpdateTimeMultiplier. At 2 the car loses its lane changes but keeps its slide
  // and its jump.
  float timeFactor;
  bool turns;   // left and right change the lane
  bool slides;  // down
  bool jumps;   // up
};

class SwipeMovesTest : public GamePlayerControlsTest,
                       public ::testing::WithParamInterface<MoveCase> {};

// The state is prepared again before each kind of move, since a slide or jump already under way
// could affect the next. The target tilt is not reset: the left swipe has to bring it back from
// 1.5 to 0, or leave it at 0 where turning is refused.
TEST_P(SwipeMovesTest, EachStateTakesItsOwnMoves) {
  const MoveCase& c = GetParam();
  auto prepare = [&] {
    player->currentPlayerState = c.state;
    player->inPipe = c.inPipe;
    player->PlayerUpdateTimeMultiplier = c.timeFactor;
    player->playerMovement->m_PlayerSlide = 0.0f;
    player->playerMovement->m_PlayerJumpVelocity = 0.0f;
  };
  prepare();
  Swipe(Direction::Right);
  EXPECT_FLOAT_EQ(Target(), c.turns ? 1.5f : 0.0f);
  Swipe(Direction::Left);
  EXPECT_FLOAT_EQ(Target(), 0.0f);
  prepare();
  Swipe(Direction::Down);
  EXPECT_EQ(Sliding(), c.slides);
  prepare();
  Swipe(Direction::Up);
  EXPECT_EQ(Jumping(), c.jumps);
}

INSTANTIATE_TEST_SUITE_P(
    States, SwipeMovesTest,
    ::testing::Values(MoveCase{"Running", PlayerState::Running, false, 1.0f, true, true, true},
                      MoveCase{"Invincible", PlayerState::Running, false, 2.0f, false, true, true},
                      MoveCase{"InAPipe", PlayerState::Running, true, 1.0f, false, true, false},
                      MoveCase{"Halfpipe", PlayerState::Halfpipe, false, 1.0f, false, true, true},
                      MoveCase{"GrindingOnTheRail", PlayerState::Grinding, false, 1.0f, true, false,
                               true},
                      MoveCase{"OnAHill", PlayerState::OnHill, false, 1.0f, false, false, false},
                      MoveCase{"Flying", PlayerState::Flying, false, 1.0f, false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Each swipe meets one obstacle on its own: the pause flag, the game state, then a dead player.
// All three go left, so one that slipped through could not be cancelled by another before the
// single check at the end.
TEST_F(GamePlayerControlsTest, SwipesCountOnlyWhilePlayingUnpausedAndAlive) {
  GameData::IsPaused = true;
  Swipe(Direction::Left);
  GameData::IsPaused = false;
  GameData::GameState = GameState::Pause;
  Swipe(Direction::Left);
  GameData::GameState = GameState::Playing;
  player->currentPlayerState = PlayerState::Dead;
  Swipe(Direction::Left);
  EXPECT_FLOAT_EQ(Target(), 0.0f);
}

// The second swipe does move the target, to -3.0, two lanes out, and starts the stumble at 1.0.
// Half a second later the target is back at -1.5 with the car on it, so -3.0 must be treated as a
// passing value and not as a lane.
TEST_F(GamePlayerControlsTest, ASwipeBeyondTheOuterLaneStumblesAndStaysInTheLane) {
  Swipe(Direction::Left);
  EXPECT_FLOAT_EQ(Target(), -1.5f);
  EXPECT_EQ(player->m_Stumble, 0.0f);
  EXPECT_TRUE(player->checkSides);
  Swipe(Direction::Left);
  EXPECT_FLOAT_EQ(Target(), -3.0f);
  EXPECT_EQ(player->m_Stumble, 1.0f);
  EXPECT_EQ(player->playerAnim->m_playerAnimationState,
            PlayerAnimation::AnimationState::STUMBLE_RIGHT);
  StepFrames(30);
  EXPECT_FLOAT_EQ(Target(), -1.5f);
  EXPECT_NEAR(car().position().x, -1.5f, 1e-3f);
}

// The direction of travel decides: after three frames the car is still rising and the swipe is
// dropped, while below -1.0 it is clearly falling and the swipe is queued.
TEST_F(GamePlayerControlsTest, AJumpSwipedWhileRisingIsDroppedAndWhileFallingWaitsForTheLanding) {
  Swipe(Direction::Up);
  ASSERT_TRUE(Jumping());
  StepFrames(3);
  Swipe(Direction::Up);  // rising, no double jump: nothing
  EXPECT_TRUE(player->m_ActionQueue.empty());
  ASSERT_TRUE(StepUntil([&] { return player->playerMovement->m_PlayerJumpVelocity < -1.0f; }));
  Swipe(Direction::Up);
  ASSERT_EQ(player->m_ActionQueue.size(), 1u);
  // The landing takes it and jumps again at once.
  ASSERT_TRUE(StepUntil([&] { return Jumping(); }, 60));
  EXPECT_TRUE(player->m_ActionQueue.empty());
}

TEST_F(GamePlayerControlsTest, AQueuedJumpOlderThanItsLifetimeIsNotTaken) {
  // The fall must outlast the queue's lifetime. From an ordinary jump the car might land within
  // the 25 frames stepped below, and the landing would take the queued jump before it could
  // expire.
  player->ApplyJumpForce(false, 2.0f);  // a spring's height: a long fall
  ASSERT_TRUE(StepUntil([&] { return player->playerMovement->m_PlayerJumpVelocity < 0.0f; }));
  Swipe(Direction::Up);
  ASSERT_EQ(player->m_ActionQueue.size(), 1u);
  // The lifetime lies between these two checks: 23 frames are 0.383 s and the jump is still there,
  // 25 are 0.417 s and it is gone.
  StepFrames(23);  // 0.38 s
  EXPECT_EQ(player->m_ActionQueue.size(), 1u);
  StepFrames(2);
  EXPECT_TRUE(player->m_ActionQueue.empty());
  ASSERT_TRUE(StepUntil([&] { return player->IsOnGround(); }));
  StepFrames(2);
  EXPECT_FALSE(Jumping());
}

TEST_F(GamePlayerControlsTest, AJumpInANoJumpZoneSoundsButStaysOnTheGround) {
  auto* zone = engine::GameObject::Create("zone")->AddComponent<NoJumpZone>();
  zone->transform().SetPosition(car().position());
  zone->Radius = 3.0f;
  StepFrames(1);
  // Capturing starts after the frame, so the message found below comes from the swipe itself.
  engine::ConsoleCapture log;
  Swipe(Direction::Up);
  EXPECT_FALSE(Jumping());
  EXPECT_TRUE(log.Contains("Was in no jump zone!"));
}

// ---- tutorial cells ----

struct TutorialCase {
  const char* name;
  const char* tile;
  float timer;
  TutorialMoves moves;
};

class TutorialMovesTest : public ::testing::TestWithParam<TutorialCase> {};

TEST_P(TutorialMovesTest, ATeachingCellAllowsOnlyItsMove) {
  EXPECT_EQ(MovesForTutorialTile(GetParam().tile, GetParam().timer), GetParam().moves);
}

// Jumping and sliding wait for the timer: 0.35 is too early, 0.36 is enough, while the sideways
// swipes are open at 0.1. A trailing 2 in the name changes nothing. An empty name allows no move,
// unlike an ordinary tile, which allows them all.
INSTANTIATE_TEST_SUITE_P(
    Tiles, TutorialMovesTest,
    ::testing::Values(
        TutorialCase{"SwipeLeft", "Tutorial Slow Swipe Left", 0.1f, {.left = true}},
        TutorialCase{"SwipeLeftTwo", "Tutorial Slow Swipe Left 2", 0.1f, {.left = true}},
        TutorialCase{"SwipeRight", "Tutorial Slow Swipe Right", 0.1f, {.right = true}},
        TutorialCase{"SlidingAtRest", "Tutorial Slow Sliding 2", 0.36f, {.down = true}},
        TutorialCase{"SlidingTooEarly", "Tutorial Slow Sliding", 0.35f, {}},
        TutorialCase{"JumpingAtRest", "Tutorial Slow Jumping", 0.36f, {.up = true}},
        TutorialCase{"JumpingTooEarly", "Tutorial Slow Jumping 2", 0.2f, {}},
        TutorialCase{"DoubleTap", "Tutorial Slow DoubleTap", 0.5f, {}},
        TutorialCase{"FreeMove", "Tutorial FreeMove", 0.0f, TutorialMoves::All()},
        TutorialCase{"AnyOtherTutorialCell", "Tutorial Straight", 0.5f, {}},
        TutorialCase{"AnOrdinaryTile", "Straight 3", 0.5f, TutorialMoves::All()},
        TutorialCase{"AClearedTile", "", 0.5f, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// At 0.3 the jump comes too early, and the left swipe is not this cell's move. At 0.36 the jump is
// taken and uses the name up, so one cell teaches its move once.
TEST_F(GamePlayerControlsTest, ATutorialMoveIsTakenOnceTheCarRestsAndClearsTheCellsName) {
  PlayerData::SetCompletedTutorial(false);
  TWTile& tile = TileNamed("Tutorial Slow Jumping");
  GameData::PlayerTimer = 0.3f;
  Swipe(Direction::Up);
  Swipe(Direction::Left);
  EXPECT_FALSE(Jumping());
  EXPECT_FLOAT_EQ(Target(), 0.0f);
  GameData::PlayerTimer = 0.36f;
  Swipe(Direction::Up);
  EXPECT_TRUE(Jumping());
  EXPECT_EQ(tile.Name, "");
  // Without its name the cell takes no further move until the tutorial is completed.
  Swipe(Direction::Right);
  EXPECT_FLOAT_EQ(Target(), 0.0f);
}

// ---- the helmet's double tap ----

struct DoubleTapCase {
  const char* name;
  enCellType cell;
  PlayerState state;
  bool helmetGiven;
};

class TutorialDoubleTapTest : public GamePlayerControlsTest,
                              public ::testing::WithParamInterface<DoubleTapCase> {};

// The count starts at 0, so a 1 can only be the gift. The name is cleared only together with the
// gift: a tap on a hill or in flight must leave the cell able to give the helmet later.
TEST_P(TutorialDoubleTapTest, TheDoubleTapCellGivesAHelmetWhereOneMayBeUsed) {
  PlayerData::SetCompletedTutorial(false);
  GameData::SetHelmetQuantity(0);
  TWTile& tile = TileNamed("Tutorial Slow DoubleTap");
  GameData::PlayerCurrentCell.lock()->CellType = GetParam().cell;
  player->currentPlayerState = GetParam().state;
  player->OnDoubleTap(nullptr, engine::Touch{});
  EXPECT_EQ(GameData::HelmetQuantity(), GetParam().helmetGiven ? 1 : 0);
  EXPECT_EQ(tile.Name.empty(), GetParam().helmetGiven);
}

INSTANTIATE_TEST_SUITE_P(
    Places, TutorialDoubleTapTest,
    ::testing::Values(DoubleTapCase{"OnTheRoad", enCellType::Run, PlayerState::Running, true},
                      DoubleTapCase{"OnAHill", enCellType::Hill_Down, PlayerState::Running, false},
                      DoubleTapCase{"OnTheMegaRamp", enCellType::Mega_Ramp, PlayerState::Running,
                                    false},
                      DoubleTapCase{"InFlight", enCellType::Run, PlayerState::Flying, false},
                      DoubleTapCase{"Dead", enCellType::Run, PlayerState::Dead, false}),
    [](const auto& param) { return std::string(param.param.name); });

// A heads-up display whose starting-consumable buttons show or not.
class ConsumableHud : public IMenuManager, public IMenuPlay {
 public:
  // Serves as menu manager and play menu in one, so the flag a test sets here is what the player
  // gets when it asks whether power-ups show.
  bool buttonsShowing = false;
  IMenuPlay* GetMenuPlay() override { return this; }
  void ResetPowerupFills() override {}
  void ActivatePowerup(PowerUpType, float) override {}
  void DeactivatePowerup(PowerUpType) override {}
  bool PowerupsActive() const override { return buttonsShowing; }
};

struct HelmetCase {
  const char* name;
  enCellType cell;
  PlayerState state;
  bool buttonsShowing;
  bool spent;
};

class HelmetDoubleTapTest : public GamePlayerControlsTest,
                            public ::testing::WithParamInterface<HelmetCase> {};

// With the tutorial completed in SetUp no helmet is given, so the count can only fall, from 2 to
// 1. The tap goes through the player's helmetController pointer, which is why the new component is
// assigned to it. An activation and a spent helmet must go together.
TEST_P(HelmetDoubleTapTest, ADoubleTapSpendsAHelmetWhereTheCarCanHover) {
  const HelmetCase& c = GetParam();
  engine::GameObject::Create("menus")->AddComponent<ConsumableHud>()->buttonsShowing =
      c.buttonsShowing;
  auto* helmet = car().gameObject().AddComponent<HelmetController>();
  player->helmetController = helmet;
  GameData::CanUseHelmet = true;
  GameData::SetHelmetQuantity(2);
  GameData::PlayerCurrentCell.lock()->CellType = c.cell;
  player->currentPlayerState = c.state;
  player->OnDoubleTap(nullptr, engine::Touch{});
  EXPECT_EQ(helmet->IsActive(), c.spent);
  EXPECT_EQ(GameData::HelmetQuantity(), c.spent ? 1 : 2);
  // Without a helmet controller on the car the tap is skipped.
  player->helmetController = nullptr;
  player->OnDoubleTap(nullptr, engine::Touch{});
  EXPECT_EQ(GameData::HelmetQuantity(), c.spent ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(
    Places, HelmetDoubleTapTest,
    ::testing::Values(
        HelmetCase{"OnTheRoad", enCellType::Run, PlayerState::Running, false, true},
        HelmetCase{"WhileAConsumableButtonShows", enCellType::Run, PlayerState::Running, true,
                   false},
        HelmetCase{"InTheHelicopter", enCellType::Run, PlayerState::BoostHelicopter, false, false},
        HelmetCase{"InTheDeathRocket", enCellType::Run, PlayerState::DeathRocket, false, false},
        HelmetCase{"OnAHill", enCellType::Hill_Down, PlayerState::OnHill, false, false},
        HelmetCase{"OnTheRampStart", enCellType::Mega_Ramp_Start, PlayerState::Running, false,
                   false},
        HelmetCase{"OnTheMegaRamp", enCellType::Run, PlayerState::MegaRamp, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- side bumps and grinds ----

struct BumpCase {
  const char* name;
  bool left;
  // Measured sideways to the wall's near face. 0.19 bumps and 0.2 does not, so the car must be
  // closer than 0.2.
  float gap;     // from the car to the wall
  float wallZ0;  // the wall's extent along the track, from the car
  float wallZ1;
  bool bumps;
};

class SideBumpTest : public GamePlayerControlsTest,
                     public ::testing::WithParamInterface<BumpCase> {};

// The swipe comes first because it sets the target and turns checkSides on. A bump takes one lane
// back: on the left, -1.5 + 1.5 = 0. It also turns checkSides off, so the same wall is not hit
// again on the way back.
TEST_P(SideBumpTest, AWallCloserThanTheBumpDistanceSendsTheCarBack) {
  const BumpCase& c = GetParam();
  Swipe(c.left ? Direction::Left : Direction::Right);
  const float target = Target();
  const Vector3 at(0.0f, 0.0f, 10.0f);
  const float side = c.left ? -1.0f : 1.0f;
  const float face = at.x + side * c.gap;
  // For a left gap of 0.19 the face is at x -0.19 and the wall runs from -1.19 to it; min and max
  // keep the lower bound first on either side.
  Box(0, std::min(face, face + side), std::max(face, face + side), 0.0f, 1.0f, at.z + c.wallZ0,
      at.z + c.wallZ1);
  if (c.left) {
    player->CheckLeft(at);
  } else {
    player->CheckRight(at);
  }
  EXPECT_FLOAT_EQ(Target(), c.bumps ? target - side * 1.5f : target);
  EXPECT_EQ(player->m_Stumble, c.bumps ? 1.0f : 0.0f);
  EXPECT_EQ(player->checkSides, !c.bumps);
}

// The wall from 0.5 behind to 0.3 ahead still bumps, so a car part way past a wall's end is caught
// too. One that ended 2 units back is not.
INSTANTIATE_TEST_SUITE_P(
    Walls, SideBumpTest,
    ::testing::Values(BumpCase{"LeftClose", true, 0.19f, -1.0f, 2.0f, true},
                      BumpCase{"LeftAtTheDistance", true, 0.2f, -1.0f, 2.0f, false},
                      BumpCase{"RightClose", false, 0.19f, -1.0f, 2.0f, true},
                      BumpCase{"BehindTheFrontRayOnly", true, 0.1f, -0.5f, 0.3f, true},
                      BumpCase{"FarBehind", true, 0.1f, -3.0f, -2.0f, false}),
    [](const auto& param) { return std::string(param.param.name); });

// The rail spans x 1.2 to 1.6, so the lane at 1.5 is the one it belongs to. The -0.29 makes up the
// rest: 1.5 - 0.29 = 1.21, a hundredth inside the rail's near edge.
TEST_F(GamePlayerControlsTest, ARailAtOnePointTwoTakesTheTargetToItsLaneAndTheCarToItsEdge) {
  Box(GamePlayer::GRIND_LAYER, 1.2f, 1.6f, -0.5f, 0.3f, -50.0f, 50.0f);
  player->currentPlayerState = PlayerState::Grinding;
  ASSERT_TRUE(player->IsOnGround());
  player->CheckGrindCurve(0.5f);
  EXPECT_FLOAT_EQ(Target(), 1.5f);
  EXPECT_NEAR(player->playerMovement->grindMod, -0.29f, 1e-4f);
  // In the air the rail is not followed.
  player->playerMovement->m_GroundRayCast.distance = 3.0f;
  player->playerMovement->m_TargetTilt = 0.0f;
  player->CheckGrindCurve(0.5f);
  EXPECT_FLOAT_EQ(Target(), 0.0f);
}

// ---- the input manager's events reach the player ----

TEST_F(GamePlayerControlsTest, TheSceneInputManagersSwipesReachThePlayer) {
  // This manager is created after the run has started, so the player has to be subscribed to it by
  // hand.
  auto* input = engine::GameObject::Create("input")->AddComponent<InputManager>();
  player->SubscribeToInput();
  input->OnTouchSwipe(Direction::Right);
  EXPECT_FLOAT_EQ(Target(), 1.5f);
  input->m_SwipeQueue = {Direction::Left};
  player->ResetGameValues();
  EXPECT_EQ(input->SwipeDataAvailable(), 0) << "a reset run forgets the swipes not yet taken";
  // Destroying the player must take its handler off the event, or the next swipe would call into a
  // destroyed object. Nothing may use the player after this.
  engine::Object::DestroyImmediate(&player->gameObject());
  input->OnTouchSwipe(Direction::Right);  // nobody listens any more
  EXPECT_EQ(input->TouchSwipe.Count(), 0u);
}

}  // namespace
