/*
 * Drives PlayerAnimation directly against the clip set of a car template, with no run around it.
 * Each test calls the chooser as a run would, moves the clip clock by hand where time matters,
 * then reads back two things: which clips carry weight and which animation state was left behind.
 * The two are checked separately because they can differ, as when the chooser enters a state but
 * holds its clip back.
 */
#include "run/player/PlayerAnimation.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/particles/ParticleSystem.h"
#include "run/track/TrackTemplates.h"
#include "tests/support/EngineFixture.h"

namespace {

using State = PlayerAnimation::AnimationState;
using Type = KDObstacleDefinition::AnimationType;

// The shipped first car with its clip set, and its animation chooser.
class PlayerAnimationTest : public engine::testing::EngineFixture {
 protected:
  // The order matters: the sparks are set playing before the chooser is built so that a test can
  // see the constructor stop them, and the clips are stopped after it so that every test begins
  // with nothing playing. A failed assertion here ends the setup, and the test body is then not
  // run.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    const engine::ObjectTemplate* prefab = LoadTrackTemplate("Characters/Cars/BelAir");
    ASSERT_NE(prefab, nullptr);
    car = prefab->Instantiate();
    clips = car->GetComponent<engine::Animation>();
    ASSERT_NE(clips, nullptr);
    sparks = engine::GameObject::Create("sparks")->AddComponent<engine::ParticleSystem>();
    sparks->Play();
    anim.emplace(car, nullptr, nullptr, sparks);
    clips->Stop();
  }

  // The clips at full or rising weight: what the model shows now.
  std::vector<std::string> Playing() const {
    std::vector<std::string> names;
    // A clip that is enabled but still at zero weight is left out, so one that has only begun to
    // fade in does not show until the clock has been advanced. Names come in the order of the clip
    // states, which matters to comparisons with a list.
    for (const auto& state : clips->states())
      if (state->enabled && state->weight > 0.0f)
        names.push_back(state->name());
    return names;
  }

  engine::GameObject* car = nullptr;
  engine::Animation* clips = nullptr;
  engine::ParticleSystem* sparks = nullptr;
  // Optional because the chooser needs the car and sparks at construction, and these exist only
  // once SetUp has made them.
  std::optional<PlayerAnimation> anim;
};

struct ChoiceCase {
  // Becomes the last part of the test's name, so it must be unique in the suite and use only
  // letters, digits and underscores.
  const char* name;
  // Written straight into the chooser, which lets a case begin in mid-jump or mid-slide without
  // playing out the moves that lead there.
  State before;
  PlayerState player;
  bool onGround;
  const char* playing;  // a clip already playing, or null
  const char* starts;   // the clip the check starts, or null for none
  State after;
};

class ClipChoiceTest : public PlayerAnimationTest,
                       public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ClipChoiceTest, TheFramesCheckStartsTheClipThatFitsTheState) {
  const ChoiceCase& c = GetParam();
  anim->m_playerAnimationState = c.before;
  if (c.playing != nullptr)
    clips->Play(c.playing);
  anim->CheckRightAnimationPlaying(c.onGround, c.player);
  if (c.starts != nullptr) {
    // IsPlaying is asked here instead of Playing(), which would miss a clip whose weight is still
    // zero.
    EXPECT_TRUE(clips->IsPlaying(c.starts));
  } else {
    // The whole list is compared, so a second clip gaining weight beside the expected one fails
    // the case too. With no clip set up beforehand, the list must be empty.
    EXPECT_EQ(Playing(), c.playing != nullptr ? std::vector<std::string>{c.playing}
                                              : std::vector<std::string>{});
  }
  EXPECT_EQ(anim->m_playerAnimationState, c.after);
}

// Several cases come in pairs that differ in one input. From JUMPING onto a rail, the chooser
// waits while Jump2 plays and the state stays JUMPING; with no clip playing, Grind_Start begins
// and the state becomes GRINDING.
INSTANTIATE_TEST_SUITE_P(
    States, ClipChoiceTest,
    ::testing::Values(ChoiceCase{"DrivingResumes", State::RUNNING, PlayerState::Running, true,
                                 nullptr, "Drive", State::RUNNING},
                      ChoiceCase{"ALaneClipPlaysOut", State::RUNNING, PlayerState::Running, true,
                                 "Move_Left", nullptr, State::RUNNING},
                      ChoiceCase{"FallingInTheAirWaits", State::FALLING, PlayerState::Running,
                                 false, "Jump_Drop", nullptr, State::FALLING},
                      ChoiceCase{"LandedFromAFall", State::FALLING, PlayerState::Running, true,
                                 nullptr, "Drive", State::RUNNING},
                      ChoiceCase{"StillSliding", State::SLIDING, PlayerState::Running, true, "Duck",
                                 nullptr, State::SLIDING},
                      ChoiceCase{"AHillSpeedsUp", State::RUNNING, PlayerState::OnHill, true,
                                 nullptr, "Drive2Fast", State::RUNNING},
                      ChoiceCase{"ARailFromTheRoad", State::RUNNING, PlayerState::Grinding, true,
                                 nullptr, "Grind_Start", State::GRINDING},
                      ChoiceCase{"ARailWaitsForTheJumpsClip", State::JUMPING, PlayerState::Grinding,
                                 true, "Jump2", nullptr, State::JUMPING},
                      ChoiceCase{"ARailAfterTheJump", State::JUMPING, PlayerState::Grinding, true,
                                 nullptr, "Grind_Start", State::GRINDING},
                      ChoiceCase{"TheHelicopterFlies", State::HELICOPTER,
                                 PlayerState::BoostHelicopter, true, nullptr, "HelicopterFly",
                                 State::HELICOPTER},
                      ChoiceCase{"TheRocketLoops", State::RIDE_DEATH_ROCKET,
                                 PlayerState::DeathRocket, false, nullptr, "DeathRocket_Loop",
                                 State::RIDE_DEATH_ROCKET},
                      ChoiceCase{"DeadPlaysNothing", State::RUNNING, PlayerState::Dead, true,
                                 nullptr, nullptr, State::RUNNING}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PlayerAnimationTest, AStumblePlaysOutThenTheCarDrivesOn) {
  anim->Stumble(true);
  EXPECT_EQ(anim->m_playerAnimationState, State::STUMBLE_RIGHT);
  clips->Advance(0.35f);  // past the fade
  EXPECT_EQ(Playing(), std::vector<std::string>{"Stumble"});
  // The same check is made twice. At 0.35 seconds the stumble is still playing and must be left
  // alone; at 0.65 it has ended, and only then may Drive start and the state return to RUNNING.
  anim->CheckRightAnimationPlaying(true, PlayerState::Running);
  EXPECT_EQ(Playing(), std::vector<std::string>{"Stumble"});
  clips->Advance(0.3f);  // the clip has run out
  anim->CheckRightAnimationPlaying(true, PlayerState::Running);
  EXPECT_TRUE(clips->IsPlaying("Drive"));
  EXPECT_EQ(anim->m_playerAnimationState, State::RUNNING);
}

TEST_F(PlayerAnimationTest, InTheHelicopterOnlyItsOwnClipsStart) {
  // Jump and Slide are given no player state, so their refusal rests on what this check leaves in
  // the chooser. The stop that follows clears whatever the check started, so anything playing
  // later comes from the calls under test.
  anim->CheckRightAnimationPlaying(true, PlayerState::BoostHelicopter);
  clips->Stop();
  anim->Jump(false);
  anim->Slide();
  EXPECT_TRUE(Playing().empty());
  anim->PlayPlayerAnimation("HelicopterFly", false);
  EXPECT_EQ(Playing(), std::vector<std::string>{"HelicopterFly"});
}

TEST_F(PlayerAnimationTest, TheSameLaneClipAgainStartsOver) {
  anim->ChangeLane(true, true);
  EXPECT_EQ(Playing(), std::vector<std::string>{"Move_Left"}) << "on the ground: at once";
  // Moves the clip's time off zero; without this the final check would pass even if the second
  // call restarted nothing.
  clips->Advance(0.2f);
  anim->ChangeLane(true, true);
  EXPECT_FLOAT_EQ(clips->GetState("Move_Left")->time, 0.0f);
}

struct DropCase {
  PlayerState player;
  float clearance;
  bool drops;
};

class JumpDropTest : public PlayerAnimationTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(JumpDropTest, TheFallClipWaitsForEnoughClearance) {
  // JumpDrop takes no player state as an argument, so it is set on the chooser first.
  anim->currentPlayerState = GetParam().player;
  anim->JumpDrop(0.0f, false, GetParam().clearance);
  EXPECT_EQ(clips->IsPlaying("Jump_Drop"), GetParam().drops);
  // Holds in every case: the state turns to FALLING even when the clearance is too small for the
  // clip to start.
  EXPECT_EQ(anim->m_playerAnimationState, State::FALLING);
}

// The limit depends on the player state. Running holds the clip back at 0.29 and starts it at
// 0.31, while on a hill even 0.45 is not enough.
INSTANTIATE_TEST_SUITE_P(Clearances, JumpDropTest,
                         ::testing::Values(DropCase{PlayerState::Running, 0.29f, false},
                                           DropCase{PlayerState::Running, 0.31f, true},
                                           DropCase{PlayerState::Halfpipe, 0.31f, true},
                                           DropCase{PlayerState::OnHill, 0.45f, false},
                                           DropCase{PlayerState::MegaRamp, 0.55f, true}));

struct CrashCase {
  Type type;
  const char* clip;
  State state;
};

class CrashClipTest : public PlayerAnimationTest,
                      public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashClipTest, EachObstacleKindHasItsCrash) {
  anim->PlayDeathAnim(GetParam().type);
  // No time is advanced first, so the crash clip must have weight from the moment it is asked for.
  EXPECT_EQ(Playing(), std::vector<std::string>{GetParam().clip});
  EXPECT_EQ(anim->m_playerAnimationState, GetParam().state);
}

// Clip and state are chosen separately: HIT_BANANA and DEFAULT both play Hit_Large, but the first
// leaves HIT_MOVING and the second HIT_LARGE.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CrashClipTest,
    ::testing::Values(CrashCase{Type::HIT_MOVING, "Hit_Moving", State::HIT_MOVING},
                      CrashCase{Type::HIT_DUCK, "Hit_Duck", State::HIT_DUCK},
                      CrashCase{Type::HIT_JUMP, "Hit_Jump", State::HIT_JUMP},
                      CrashCase{Type::HIT_BANANA, "Hit_Large", State::HIT_MOVING},
                      CrashCase{Type::SWIM, "Swim", State::HIT_MOVING},
                      CrashCase{Type::DEFAULT, "Hit_Large", State::HIT_LARGE}));

TEST_F(PlayerAnimationTest, GrindSparksFlyOnlyOnTheRail) {
  EXPECT_FALSE(sparks->isPlaying()) << "stopped when the run's animation is made";
  // Away from the origin, so that finding the sparks at z 30 shows they were moved to the car.
  car->transform().SetPosition({1.2f, 0.0f, 30.0f});
  anim->CheckRightAnimationPlaying(true, PlayerState::Grinding);
  EXPECT_TRUE(sparks->isPlaying());
  EXPECT_FLOAT_EQ(sparks->transform().position().z, 30.0f);
  // The player state is still Grinding; losing the ground is enough to stop the sparks.
  anim->CheckRightAnimationPlaying(false, PlayerState::Grinding);
  EXPECT_FALSE(sparks->isPlaying());
}

}  // namespace
