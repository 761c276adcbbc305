#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/core/Console.h"
#include "run/camera/GameCamera.h"
#include "run/player/PlayerAnimation.h"
#include "shared/seams/menus/IMenuManager.h"
#include "tests/run/player/PlayerRunFixture.h"

namespace {

using runtest::PlayerRunFixture;

class GamePlayerRunTest : public PlayerRunFixture {};

TEST_F(GamePlayerRunTest, ARunStartsOnTheFirstCellWithTheCarWhereTheMenuShowedIt) {
  StartRun();
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells.front());
  EXPECT_FLOAT_EQ(GameData::PlayerTimer, 0.348f);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
  ASSERT_NE(player->PlayerTransform(), nullptr);
  ASSERT_NE(player->gameCamera->cameraTran(), nullptr);
  // The follow glides from the menu's pose towards the run's.
  EXPECT_TRUE(follow->lerping);
  StepFrames(1);
  // The clock says z = -6.08 and more; the car is held where the menu's car stood.
  EXPECT_FLOAT_EQ(car().position().z, GamePlayer::kStartZ);
  EXPECT_NEAR(car().position().y, 0.0f, 1e-4f);
}

TEST_F(GamePlayerRunTest, OneCellPerOneOverSpeedSecondsAndTwentyFiveDistanceEach) {
  PlayerData::SetCompletedTutorial(false);  // the speed stays 0.4
  StartRun();
  GameData::InCutscene = false;
  follow->lerping = false;
  // The first cell is entered at 0.348, so it is left after 1.63 s; then one per 2.5 s.
  StepFrames(60 * 10);
  EXPECT_EQ(GameData::DistanceThisRun, 100);
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells[4]);
  EXPECT_FLOAT_EQ(GameData::PlayerRunSpeed, 0.4f);
  // The car stands on its cell at the clock's place.
  EXPECT_NEAR(car().position().z, 4 * stCell::kLength - 19.995f + GameData::PlayerTimer * 39.99f,
              1e-3f);
}

TEST_F(GamePlayerRunTest, FramesAreSteppedInSixtiethsOfASecond) {
  StartRun();
  GameData::InCutscene = false;
  follow->lerping = false;
  // The boost factor eases to 1 by the step: three steps of 1/60 leave (1 - 1/60)^3 of
  // the way, one step of 0.05 would leave 0.95.
  player->boostMult = 2.0f;
  StepFrames(1, 0.05f);
  const float third = 1.0f - 1.0f / 60.0f;
  EXPECT_NEAR(player->boostMult, 1.0f + third * third * third, 1e-4f);
  // A frame of no time steps nothing.
  player->boostMult = 2.0f;
  StepFrames(1, 0.0f);
  EXPECT_FLOAT_EQ(player->boostMult, 2.0f);
}

TEST_F(GamePlayerRunTest, ADeadCarSinksToTheGroundAndStandsUpright) {
  StartRun();
  StepFrames(1);
  player->currentPlayerState = PlayerState::Dead;
  car().SetPositionAndRotation({0, 2, 0}, engine::Quaternion::Euler(20, 0, 0));
  const float timer = GameData::PlayerTimer;
  StepFrames(30);  // half a second at 3 units per second
  EXPECT_NEAR(car().position().y, 0.5f, 0.01f);
  EXPECT_GT(std::abs(engine::Quaternion::Dot(car().rotation(), engine::Quaternion::identity())),
            0.9999f);
  StepFrames(30);
  EXPECT_NEAR(car().position().y, 0.0f, 1e-4f);
  // Nothing else of the run moves.
  EXPECT_FLOAT_EQ(GameData::PlayerTimer, timer);
}

TEST_F(GamePlayerRunTest, ADeathIsHandledOnceHoweverLongTheFrame) {
  StartRun();
  StepFrames(1);
  // Something in the first sub-step kills the car; the rest of the frame leaves it be.
  player->currentPlayerState = PlayerState::Dead;
  const float timer = GameData::PlayerTimer;
  player->CalculateStep(0.3f);
  EXPECT_FLOAT_EQ(GameData::PlayerTimer, timer);
}

TEST_F(GamePlayerRunTest, AJumpRisesToItsApexAndLandsAgain) {
  StartRun();
  StepFrames(5);
  // The velocity whose arc tops out at 1 unit (the time factor cancels out of the apex).
  movement().m_PlayerJumpVelocity = std::sqrt(2.0f * 7.38f);
  float apex = 0.0f;
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    apex = std::max(apex, car().position().y);
  }
  // The step-wise arc overshoots the exact apex by a little.
  EXPECT_NEAR(apex, 1.0f, 0.05f);
  EXPECT_NEAR(car().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(player->IsOnGround());
  EXPECT_LE(movement().m_PlayerJumpVelocity, 0.0f);
}

struct LaneCase {
  float speed;
  float seconds;
};

class LaneChangeTest : public PlayerRunFixture, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(LaneChangeTest, ALaneChangeTakesAQuarterSecondAtTheSlowestSpeed) {
  const LaneCase c = GetParam();
  StartRun();
  GameData::PlayerRunSpeed = c.speed;
  movement().m_TargetTilt = 1.5f;
  player->checkSides = true;
  const float step = 1.0f / 240.0f;
  int frames = 0;
  PlayerState state = PlayerState::Running;
  while (movement().m_tilt < 1.5f && frames < 1000) {
    player->Position = {};
    movement().UpdateLean(step, state, *player);
    ++frames;
  }
  EXPECT_NEAR(frames * step, c.seconds, step * 1.01f);
  EXPECT_NEAR(player->Position.x, 1.5f, 1e-5f);
  EXPECT_FLOAT_EQ(GameData::CameraZRotation, -15.0f);
  // Sitting on the target ends the side checks.
  EXPECT_TRUE(player->checkSides);
  movement().UpdateLean(step, state, *player);
  EXPECT_FALSE(player->checkSides);
  // The target never leaves the outer lanes.
  movement().m_TargetTilt = 3.0f;
  movement().UpdateLean(step, state, *player);
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, LaneChangeTest,
                         ::testing::Values(LaneCase{0.4f, 0.25f}, LaneCase{0.8f, 0.125f}));

TEST_F(GamePlayerRunTest, ASlideLastsAboutSixTenthsOfASecondAndHoldsInTheAir) {
  StartRun();
  StepFrames(5);
  PlayerAnimation& anim = *player->playerAnim;
  movement().OnSlide(anim);
  EXPECT_FLOAT_EQ(movement().m_PlayerSlide, 1.0f);
  // A second request while more than a fifth is left does nothing.
  StepFrames(6);
  movement().OnSlide(anim);
  EXPECT_LT(movement().m_PlayerSlide, 1.0f);
  int frames = 6;
  while (movement().m_PlayerSlide > 0.0f && frames < 200) {
    StepFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 1.0f / 1.63f, 1.5f / 60.0f);

  // In the air, with the duck clip playing, the slide waits for the ground.
  auto* clips = car().gameObject().AddComponent<engine::Animation>();
  clips->AddClip({"Duck", 10.0f, engine::WrapMode::Loop});
  clips->Play("Duck");
  movement().OnSlide(anim);
  movement().m_PlayerJumpVelocity = 6.0f;  // well up for the whole slide
  StepFrames(45);
  EXPECT_GT(movement().m_PlayerSlide, 0.0f);
  EXPECT_GT(car().position().y, 0.5f);
  StepFrames(120);  // back down, the slide runs out
  EXPECT_LE(movement().m_PlayerSlide, 0.0f);
}

// A raised block tagged as a ramp: the car rides on its top and leaves its far edge.
class RampLaunchTest : public PlayerRunFixture {
 protected:
  void Ramp(const char* tag) {
    engine::GameObject* ramp = engine::GameObject::Create("ramp");
    ramp->SetTag(tag);
    ramp->SetLayer(GamePlayer::RAMP_LAYER);
    ramp->AddComponent<engine::BoxCollider>(engine::Vector3(0, 0.5f, -3), engine::Vector3(5, 1, 6));
    StartRun();
    GameData::InCutscene = false;
    follow->lerping = false;
    car().SetPosition({0, 1, GamePlayer::kStartZ});
    movement().m_PlayerJumpHeight = 1.0f;
  }
};

TEST_F(RampLaunchTest, ARampThrowsTheCarUp) {
  Ramp("Ramp");
  // The launch's clip, which holds the ramp-jump state while it plays.
  car().gameObject().AddComponent<engine::Animation>()->AddClip(
      {"Jump3", 0.7f, engine::WrapMode::Once});
  float top = 0.0f;
  bool rampJump = false;  // the launch's animation state, until the landing drives on
  for (int i = 0; i < 120; ++i) {
    StepFrames(1);
    top = std::max(top, car().position().y);
    rampJump = rampJump || player->playerAnim->m_playerAnimationState ==
                               PlayerAnimation::AnimationState::RAMP_JUMP;
  }
  // Velocity 5 from height 1: the arc peaks near 1 + 25 / 14.76.
  EXPECT_NEAR(top, 1.0f + 25.0f / 14.76f, 0.1f);
  EXPECT_TRUE(rampJump);
}

TEST_F(RampLaunchTest, AMegaRampLaunchesAFlightThatHoldsItsHeight) {
  for (auto& cell : dash->m_cells)
    cell->CellType = enCellType::Mega_Ramp;
  Ramp("MegaRamp");
  StepFrames(90);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Flying);
  const float height = car().position().y;
  EXPECT_NEAR(height, 1.0f + 100.0f / 14.76f, 0.3f);
  StepFrames(30);
  EXPECT_NEAR(car().position().y, height, 1e-3f);
  EXPECT_FLOAT_EQ(movement().m_PlayerJumpVelocity, 0.0f);
}

TEST_F(GamePlayerRunTest, AStoredCarOutsideTheRegistryFallsBackToTheFirst) {
  PlayerData::SetCharacterSelected(99);
  engine::ConsoleCapture log;
  StartRun();
  EXPECT_NE(player->PlayerTransform(), nullptr);
  EXPECT_TRUE(log.Contains("no car 99 in the registry; using car 0"));
}

TEST_F(GamePlayerRunTest, CleanupLetsGoOfEveryRunObject) {
  StartRun();
  StepFrames(1);
  player->CleanupPlayerObjects();
  StepFrames(1);
  EXPECT_EQ(player->PlayerTransform(), nullptr);
  EXPECT_EQ(player->m_PlayerHoverBoard.Get(), nullptr);
  EXPECT_EQ(player->gameCamera->cameraTran(), nullptr);
  EXPECT_EQ(player->pipeCollider.Get(), nullptr);
}

TEST_F(GamePlayerRunTest, TheCoinParticlesTurnWithTheCar) {
  auto* coins = player->gameObject()
                    .scene()
                    .CreateGameObject("Coin sparkle")
                    ->AddComponent<engine::ParticleSystem>();
  player->CoinParticles = coins;
  StartRun();
  for (const engine::Vector3 car : {engine::Vector3(0, 0, 0), engine::Vector3(10, 90, 0)}) {
    player->PlayerTransform()->SetEulerAngles(car);
    player->OnUpdate();
    const engine::Quaternion expected = engine::Quaternion::Euler(
        player->PlayerTransform()->eulerAngles() + GamePlayer::kCoinParticlesTurn);
    EXPECT_GT(std::abs(engine::Quaternion::Dot(coins->transform().rotation(), expected)), 0.9999f);
  }
}

struct StateCase {
  enCellType cell;
  PlayerState state;
  bool tapPrompt;
};

// Counts the glider prompts the player asks the menus for.
struct PromptMenus : IMenuManager {
  int tapPrompts = 0;
  void ShowTapGlider() override { ++tapPrompts; }
};

class CheckStateTest : public PlayerRunFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(CheckStateTest, TheCellUnderTheCarSetsItsState) {
  const StateCase c = GetParam();
  StartRun();
  movement().m_TargetTilt = 1.5f;
  dash->m_cells.front()->CellType = c.cell;
  GameData::CanUpdateGlider = false;
  auto* menus = engine::GameObject::Create("menus")->AddComponent<PromptMenus>();
  IMenuManager::Manager = menus;
  player->CheckState();
  IMenuManager::Manager = nullptr;
  EXPECT_EQ(menus->tapPrompts, c.tapPrompt ? 1 : 0);
  EXPECT_EQ(player->currentPlayerState, c.state);
  // Hills pull the car back to the middle lane.
  EXPECT_FLOAT_EQ(movement().m_TargetTilt, c.state == PlayerState::OnHill ? 0.0f : 1.5f);
  EXPECT_EQ(GameData::CanUpdateGlider, c.state == PlayerState::OnHill);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, CheckStateTest,
    ::testing::Values(StateCase{enCellType::Run, PlayerState::Running, false},
                      StateCase{enCellType::Hill_Down, PlayerState::OnHill, true},
                      StateCase{enCellType::Mega_Ramp_Start, PlayerState::OnHill, false},
                      StateCase{enCellType::Mega_Ramp, PlayerState::MegaRamp, false},
                      StateCase{enCellType::Half_Pipe, PlayerState::Halfpipe, false},
                      StateCase{enCellType::Half_Pipe_End, PlayerState::Halfpipe, false}));

TEST_F(GamePlayerRunTest, HeadingsTurnTheCarAndItsDirections) {
  struct Heading {
    enCellDir dir;
    float yaw;
    engine::Vector3 left;
  };
  StartRun();
  for (const Heading h :
       {Heading{enCellDir::North, 0, {-1, 0, 0}}, Heading{enCellDir::East, 90, {0, 0, 1}},
        Heading{enCellDir::West, 270, {0, 0, -1}}, Heading{enCellDir::South, 180, {1, 0, 0}}}) {
    player->m_PlayerDirection = h.dir;
    player->UpdatePosition(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(player->yRotation, h.yaw);
    EXPECT_EQ(player->Vec3Left(), h.left);
    EXPECT_EQ(player->Vec3Right(), h.left * -1.0f);
  }
}

}  // namespace
