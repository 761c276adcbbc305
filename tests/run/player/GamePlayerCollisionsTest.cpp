/*
 * Puts the car against obstacles, coins, coin rings and landing grounds and checks what the player
 * does about them. Most tests place one object, write the movement fields by hand, call a player
 * method with a chosen position, then read the player, the movement and GameData back. Calling the
 * method directly keeps a frame from changing those fields first; where time matters the tests
 * step frames, 60 to the second. GameData is shared state, so a case writes the flags and timers
 * it depends on before the call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "run/player/PlayerAnimation.h"
#include "run/track/Coin.h"
#include "run/track/CoinCircleGenerator.h"
#include "run/track/SmashObstacle.h"
#include "shared/progress/GameData.h"
#include "tests/run/player/ContactFixture.h"

namespace {

using engine::Vector3;
using runtest::CollisionFixture;

// What a forward contact does, by the obstacle and the car's move.
struct ForwardCase {
  // The defaults describe a box one unit high, standing on the road in the car's lane, with no
  // outcome expected. Cases name only what differs, and designated initialisers must follow
  // declaration order, so keep the fields in this order.
  const char* name;
  std::string tag = "Untagged";
  std::string rootTag = "Untagged";
  int layer = 0;
  float bottom = 0.0f;  // of the box, above the road
  float height = 1.0f;
  float slide = 0.0f;
  float rising = 0.0f;      // the jump velocity
  // The tilt is set to 0 and its target to this, so it is the distance still to go in a lane
  // change. The cases put the limit between 0.15, still a crash, and 0.2, a glancing stumble.
  float laneOffset = 0.0f;  // the tilt's distance from its target
  bool invincible = false;
  bool dies = false;
  bool stumbles = false;
  bool entersPipe = false;
  bool springs = false;
};

class ForwardContactTest : public CollisionFixture,
                           public ::testing::WithParamInterface<ForwardCase> {};

// The box is one unit deep around z 11.3, so it begins at 10.8, and the stretch checked runs from
// z 10 to 11: the car meets it in the last 0.2. Adding half the height puts the lower face at the
// case's bottom, so the duck fence spans 0.05 to 2.05.
TEST_P(ForwardContactTest, AContactAheadCrashesStumblesSpringsOrIsPassed) {
  const ForwardCase c = GetParam();
  engine::GameObject* root = Obstacle({0, c.bottom + c.height / 2.0f, 11.3f}, {1.3f, c.height, 1},
                                      c.layer, c.tag, c.rootTag);
  auto* smash = root->AddComponent<SmashObstacle>();
  GameData::IsInvincible = c.invincible;
  movement().m_PlayerSlide = c.slide;
  movement().m_PlayerJumpVelocity = c.rising;
  movement().m_tilt = 0.0f;
  movement().m_TargetTilt = c.laneOffset;
  player->previousPlayerPos = {0, 0, 10};
  player->CalculateForwardCollisionForPosition({0, 0, 11});

  EXPECT_EQ(Dead(), c.dies);
  EXPECT_EQ(player->m_Stumble > 0.0f, c.stumbles);
  EXPECT_EQ(player->inPipe, c.entersPipe);
  if (c.springs) {
    EXPECT_FLOAT_EQ(movement().m_PlayerJumpVelocity, 7.68f);
    EXPECT_FALSE(player->canSpring);
  }
  // The obstacle's own reaction comes with every full contact, even an invincible one.
  if (c.invincible) {
    // The collider is on the child and SmashObstacle on the root, so the hit has to be carried up
    // to the parent.
    EXPECT_TRUE(smash->beenHit);
  }
  // The end position becomes the start of the next stretch whatever the contact did; otherwise the
  // next call would sweep the same ground again.
  EXPECT_EQ(player->previousPlayerPos, Vector3(0, 0, 11));
}

// Several rows are pairs that differ in one condition. The 0.3 high fence kills unless the car is
// rising, the duck fence unless it is sliding, while a root tagged Pipe lets the car in with or
// without a slide.
INSTANTIATE_TEST_SUITE_P(
    Contacts, ForwardContactTest,
    ::testing::Values(
        ForwardCase{.name = "in_lane_crashes", .dies = true},
        ForwardCase{.name = "changing_lanes_glances", .laneOffset = 0.2f, .stumbles = true},
        ForwardCase{.name = "just_in_lane_crashes", .laneOffset = 0.15f, .dies = true},
        ForwardCase{.name = "invincible_passes_through", .invincible = true},
        ForwardCase{.name = "harmless", .tag = "HarmlessObstacle"},
        // A rail never harms from the front, head-on or glancing.
        ForwardCase{.name = "rail_head_on", .tag = "Grind", .layer = 19},
        ForwardCase{.name = "rail_glancing", .tag = "Grind", .layer = 19, .laneOffset = 0.2f},
        ForwardCase{.name = "low_fence", .height = 0.3f, .dies = true},
        ForwardCase{.name = "low_fence_rising", .height = 0.3f, .rising = 1.0f},
        ForwardCase{.name = "duck_fence", .layer = 15, .bottom = 0.05f, .height = 2, .dies = true},
        ForwardCase{
            .name = "duck_fence_sliding", .layer = 15, .bottom = 0.05f, .height = 2, .slide = 0.5f},
        ForwardCase{
            .name = "spring", .tag = "Spring", .layer = 16, .height = 0.3f, .springs = true},
        ForwardCase{
            .name = "pipe", .rootTag = "Pipe", .layer = 15, .height = 1.4f, .entersPipe = true},
        ForwardCase{.name = "pipe_sliding",
                    .rootTag = "Pipe",
                    .layer = 15,
                    .height = 1.4f,
                    .slide = 0.5f,
                    .entersPipe = true}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The first box starts at z 29.5, far beyond the stretch's end at 11. The second stands where the
// forward cases crash, so only the helicopter state keeps the car from dying there.
TEST_F(CollisionFixture, ObstaclesFarAheadOrBehindTheStretchAreLeftAlone) {
  Obstacle({0, 0.5f, 30}, {1.3f, 1, 1}, 0, "Untagged");
  player->previousPlayerPos = {0, 0, 10};
  player->CalculateForwardCollisionForPosition({0, 0, 11});
  EXPECT_FALSE(Dead());
  // The helicopter and the rocket fly over everything.
  Obstacle({0, 0.5f, 11.3f}, {1.3f, 1, 1}, 0, "Untagged");
  player->currentPlayerState = PlayerState::BoostHelicopter;
  player->previousPlayerPos = {0, 0, 10};
  player->CalculateForwardCollisionForPosition({0, 0, 11});
  EXPECT_EQ(player->currentPlayerState, PlayerState::BoostHelicopter);
}

// The frame's path is sampled about every 0.016 s: the magnet pulls a coin once a sample.
struct SampleCase {
  float frame;
  int samples;
};

class PathSampleTest : public CollisionFixture, public ::testing::WithParamInterface<SampleCase> {};

// Each sample pulls by 20 times the whole frame's length, so 1/30 s gives 2 samples of 0.667, or
// 1.333 units, and 0.05 s gives 3 of 1.0, or 3 units. A frame shorter than the spacing, 0.007 s,
// still gets one sample and moves the coin 0.14.
TEST_P(PathSampleTest, TheMagnetPullsOncePerSample) {
  const SampleCase c = GetParam();
  GameData::MagnetTimeRemaining = 5.0f;
  Coin* coin = PlaceCoin({5, 0, car().position().z}, Cell());
  const float before = coin->Position.x;
  player->m_PreviousPositionForCoinCalc = car().position();
  StepFrames(1, c.frame);
  const float pulled = before - coin->Position.x;
  EXPECT_NEAR(pulled, c.samples * 20.0f * c.frame, 0.05f * c.samples * 20.0f * c.frame);
  EXPECT_TRUE(coin->Magnetised);
  EXPECT_FLOAT_EQ(coin->transform().position().x, coin->Position.x);
}

INSTANTIATE_TEST_SUITE_P(Frames, PathSampleTest,
                         ::testing::Values(SampleCase{1.0f / 60.0f, 1}, SampleCase{1.0f / 30.0f, 2},
                                           SampleCase{0.05f, 3}, SampleCase{0.007f, 1}));

struct CoinCase {
  const char* name;
  Vector3 offset;  // of the coin from the car
  bool inAir;
  bool magnet;
  bool collected;
  bool pulled;
};

class CoinPickUpTest : public CollisionFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinPickUpTest, ACoinIsTakenWithinOneUnitAndPulledWithinTheMagnetsReach) {
  const CoinCase c = GetParam();
  GameData::MagnetTimeRemaining = c.magnet ? 5.0f : 0.0f;
  // A ground ray of 3 units makes the car count as airborne without moving it.
  if (c.inAir)
    movement().m_GroundRayCast.distance = 3.0f;
  const Vector3 p{0, 1, 20};
  Coin* coin = PlaceCoin(p + c.offset, Cell());
  const int coins = GameData::CoinsCollectedOnRun;
  const float score = GameData::ScoreThisRun;
  player->CheckCoins(p, &Cell());
  EXPECT_EQ(GameData::CoinsCollectedOnRun, coins + (c.collected ? 1 : 0));
  EXPECT_EQ(Cell().m_Coins.empty(), c.collected);
  // A taken coin leaves the cell's list as well as going inactive, so a later check of the cell
  // cannot count it twice.
  if (c.collected) {
    EXPECT_FLOAT_EQ(GameData::ScoreThisRun, score + 10.0f * GameData::ScoreMultiplier());
    EXPECT_EQ(GameData::CoinHUDString, std::to_string(GameData::CoinsCollectedOnRun));
    EXPECT_EQ(menus->Count("UpdateCoinDisplay"), 1);
    EXPECT_FALSE(coin->IsActive);
  } else {
    EXPECT_EQ(coin->Magnetised, c.pulled);
  }
}

// A coin 0.5 below the car is near enough, yet is taken only in the air. The magnet's reach goes
// by axis, not by straight distance: 9, 9, 9 is 15.6 away and is pulled, while 11 along x alone is
// not.
INSTANTIATE_TEST_SUITE_P(
    Coins, CoinPickUpTest,
    ::testing::Values(CoinCase{"at_the_car", {0.5f, 0.5f, -0.5f}, false, false, true, false},
                      CoinCase{"below_on_the_road", {0, -0.5f, 0}, false, false, false, false},
                      CoinCase{"below_in_the_air", {0, -0.5f, 0}, true, false, true, false},
                      CoinCase{"beside", {1.2f, 0, 0}, false, false, false, false},
                      CoinCase{"magnet_near", {9, 9, 9}, false, true, false, true},
                      CoinCase{"magnet_beyond", {11, 0, 0}, false, true, false, false}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The ring's holder is at x -1.5 and the car catches it at x 1.5, the same distance on the other
// side of the centre. Target and speed start at 2 and 1 so that the change to 0 and 5 shows.
TEST_F(CollisionFixture, ACoinRingIsCaughtFromTheMirrorLane) {
  auto ring = std::make_unique<CoinCircleGenerator>();
  engine::GameObject* holder = engine::GameObject::Create("ring");
  holder->transform().SetPosition({-1.5f, 1, 30});
  ring->coinHolder = holder;
  ring->coinHolderTran = &holder->transform();
  ring->active = true;
  ring->ringSpeed = 1.0f;
  ring->moveTarget = 2.0f;
  // Taken before the move: the cell's list then owns the generator and the local pointer is null,
  // but the object itself stays where it is.
  CoinCircleGenerator& r = *ring;
  Cell().m_CoinCircles.push_back(std::move(ring));
  player->UpdateCoinRings({1.0f, 1, 30});  // 0.5 off the mirror lane: too far
  EXPECT_FALSE(r.collected);
  player->UpdateCoinRings({1.5f, 1, 30});
  EXPECT_TRUE(r.collected);
  EXPECT_FLOAT_EQ(r.moveTarget, 0.0f);
  EXPECT_FLOAT_EQ(r.ringSpeed, 5.0f);
}

// What a landing does, by the ground's tag.
struct LandingCase {
  const char* name;
  const char* tag;
  bool queuedJump;
  PlayerState state;
  float velocity;
};

class LandingTest : public CollisionFixture, public ::testing::WithParamInterface<LandingCase> {};

// A queued jump comes before the ground's tag: with one waiting, water does not kill the car,
// which leaves at 3.84, half a spring's 7.68. Without one the landing clears canJumpLand and the
// tag decides. The double jump comes back either way.
TEST_P(LandingTest, TheGroundDecidesWhatALandingDoes) {
  const LandingCase c = GetParam();
  auto* splash = engine::GameObject::Create("splash")->AddComponent<engine::ParticleSystem>();
  player->SplashParticles.emplace_back(splash);
  if (c.queuedJump)
    player->m_ActionQueue.push_back(QueueableAction{});
  engine::GameObject* under = engine::GameObject::Create("under");
  under->SetTag(c.tag);
  engine::RaycastHit hit;
  hit.point = {0.5f, 0, 12};
  player->canDoubleJump = false;
  player->canJumpLand = true;
  movement().m_PlayerJumpVelocity = 0.0f;
  player->OnJumpLanded(under, hit);
  EXPECT_TRUE(player->canDoubleJump);
  EXPECT_EQ(player->currentPlayerState, c.state);
  EXPECT_FLOAT_EQ(movement().m_PlayerJumpVelocity, c.velocity);
  EXPECT_TRUE(player->m_ActionQueue.empty());
  if (c.state == PlayerState::Dead) {
    EXPECT_EQ(player->deathAnim, KDObstacleDefinition::AnimationType::SWIM);
    EXPECT_TRUE(splash->isPlaying());
    EXPECT_EQ(splash->transform().position(), hit.point);
    EXPECT_FALSE(player->m_PlayerShadow.Get() != nullptr &&
                 player->m_PlayerShadow.Get()->activeSelf());
  }
  // A queued jump takes the landing over.
  EXPECT_EQ(player->canJumpLand, c.queuedJump);
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, LandingTest,
    ::testing::Values(LandingCase{"road", "Untagged", false, PlayerState::Running, 0.0f},
                      LandingCase{"spring", "Spring", false, PlayerState::Running, 7.68f},
                      LandingCase{"rail", "Grind", false, PlayerState::Grinding, 0.0f},
                      LandingCase{"water", "Water", false, PlayerState::Dead, 0.0f},
                      LandingCase{"queued_jump_on_water", "Water", true, PlayerState::Running,
                                  3.84f}),
    [](const auto& tested) { return std::string(tested.param.name); });

// 27 frames are 0.45 s, just short of the rest, and 32 are 0.53 s, just past it. The velocity is
// zeroed between the landings because the first launch would otherwise hide that the second does
// nothing.
TEST_F(CollisionFixture, ASpringRestsHalfASecondBeforeItFiresAgain) {
  engine::GameObject* spring = engine::GameObject::Create("spring");
  spring->SetTag("Spring");
  player->OnJumpLanded(spring, engine::RaycastHit{});
  EXPECT_FALSE(player->canSpring);
  movement().m_PlayerJumpVelocity = 0.0f;
  player->OnJumpLanded(spring, engine::RaycastHit{});
  EXPECT_FLOAT_EQ(movement().m_PlayerJumpVelocity, 0.0f);
  StepFrames(27);
  EXPECT_FALSE(player->canSpring);
  StepFrames(5);
  EXPECT_TRUE(player->canSpring);
}

// The pipe is 8 long around z 20, so it ends at 24. With 0.2 left the car is still inside; with
// 0.05 left it is out, though its position is not yet past the end. Without a collider to measure
// against, the flag is cleared.
TEST_F(CollisionFixture, TheCarLeavesThePipeWhenItsFrontIsOutOfTheBore) {
  engine::GameObject* root = Obstacle({0, 0.7f, 20}, {1.3f, 1.4f, 8}, 15, "Untagged", "Pipe");
  player->inPipe = true;
  player->pipeCollider = root->GetComponentInChildren<engine::BoxCollider>();
  player->CheckInPipe({0, 0.5f, 23.8f});
  EXPECT_TRUE(player->inPipe);
  player->CheckInPipe({0, 0.5f, 23.95f});
  EXPECT_FALSE(player->inPipe);
  player->inPipe = true;
  player->pipeCollider = nullptr;
  player->CheckInPipe({0, 0.5f, 20});
  EXPECT_FALSE(player->inPipe);
}

TEST_F(CollisionFixture, AStumbleShakesTheCameraForHalfASecond) {
  engine::Transform& camera = engine::Camera::main()->transform();
  player->Stumble(true, true);
  EXPECT_EQ(player->playerAnim->m_playerAnimationState,
            PlayerAnimation::AnimationState::STUMBLE_RIGHT);
  bool turned = false;
  for (int i = 0; i < 29; ++i) {
    const engine::Quaternion before = camera.rotation();
    StepFrames(1);
    // A dot product of 1 or -1 means the same rotation, hence the absolute value. One frame that
    // turns the camera is enough.
    turned = turned || std::abs(engine::Quaternion::Dot(before, camera.rotation())) < 0.9999999f;
    EXPECT_LE(std::abs(player->stumbleRot), 3.0f * 0.25f * 2.0f);
  }
  // After 29 frames, 0.483 s, the stumble still runs; two more make 0.517 s and it must be exactly
  // zero.
  EXPECT_GT(player->m_Stumble, 0.0f);
  EXPECT_TRUE(turned);
  StepFrames(2);
  EXPECT_FLOAT_EQ(player->m_Stumble, 0.0f);
}

}  // namespace
