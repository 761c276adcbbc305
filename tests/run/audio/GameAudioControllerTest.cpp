/*
 * Calls the controller's static operations and checks which clips the AudioManager pool or the
 * music source then plays. Every field holds a tone named after it, so a clip's name tells which
 * field was used. PlayRiding keeps state between calls in m_CurrentRideState and CurrentGrind, so
 * its tests look at sequences as well as single calls. Tests with several cases empty the pool
 * with StopAll before each one. The last test follows a signal raised by mission progress to the
 * controller listening for it.
 */
#include "run/audio/GameAudioController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/Mission.h"
#include "shared/progress/ProgressSounds.h"
#include "tests/run/audio/GameAudioFixture.h"

namespace {

using audio::testing::GameAudioFixture;
using RideState = GameAudioController::RideState;

class GameAudioControllerTest : public GameAudioFixture {};

// The ride machine: where the player is, and which loop (if any) that keeps going.
struct RideCase {
  const char* name;
  bool onGround;
  PlayerState state;
  bool rampAhead;      // the cell after the current one is a mega ramp
  bool noCurrentCell;  // before the run has a current cell
  float playerTimer;   // progress through the current cell
  RideState expected;
  const char* loop;  // the field whose clip loops afterwards, or none
};

class RideMachineTest : public GameAudioFixture, public ::testing::WithParamInterface<RideCase> {
 protected:
  void TearDown() override {
    // The current cell is shared through GameData and outlives the test body, while its north
    // neighbour is a local of that body. Clearing it here keeps later code from following a
    // pointer to a cell that is gone.
    GameData::PlayerCurrentCell.reset();
    GameAudioFixture::TearDown();
  }
};

TEST_P(RideMachineTest, ChoosesTheStateAndItsLoop) {
  const RideCase& c = GetParam();
  auto current =
      std::make_shared<stCell>(engine::Vector3{0, 0, 0}, enCellDir::North, enCellType::Run);
  stCell next({0, 0, stCell::kLength}, enCellDir::North,
              c.rampAhead ? enCellType::Mega_Ramp : enCellType::Run, current.get());
  // The player's cell faces north, so its north neighbour is the one ahead.
  current->NeighbourN = &next;
  // In the row without a current cell the ramp is still built and linked, but PlayRiding has no
  // cell to find it from.
  if (!c.noCurrentCell)
    GameData::PlayerCurrentCell = current;
  GameData::PlayerTimer = c.playerTimer;

  // Coming from flight, so every state but FLYING has a loop to stop.
  GameAudioController::PlayRiding(false, PlayerState::Flying);
  // Confirms that the flight loop is really running, so its absence later means that it was
  // stopped.
  ASSERT_EQ(Playing(controller().Flying), 1);

  GameAudioController::PlayRiding(c.onGround, c.state);
  EXPECT_EQ(controller().m_CurrentRideState, c.expected);
  const std::string loop = c.loop != nullptr ? c.loop : "";
  EXPECT_EQ(Playing(controller().Flying), loop == "Flying" ? 1 : 0);
  EXPECT_EQ(Playing(controller().WoodRamp), loop == "WoodRamp" ? 1 : 0);
  EXPECT_EQ(PlayingAnyOf(controller().Grinds), loop == "Grinds");
  // The total also catches a loop that the three checks above do not name, such as one for normal
  // riding.
  EXPECT_EQ(static_cast<int>(PlayingNames().size()), loop.empty() ? 0 : 1);
}

// The rows fix the order of the choices. Off the ground, Flying has its own state and Running
// counts as in the air; on the ground, even Flying is normal driving. A ramp ahead counts only
// once the timer is above 0.3, so 0.31 starts the ramp loop and 0.3 does not, and it wins over the
// hill.
INSTANTIATE_TEST_SUITE_P(
    States, RideMachineTest,
    ::testing::Values(RideCase{"DeadStopsEverything", true, PlayerState::Dead, false, false, 0,
                               RideState::NONE, nullptr},
                      RideCase{"DeathRocketStopsEverything", false, PlayerState::DeathRocket, false,
                               false, 0, RideState::NONE, nullptr},
                      RideCase{"FlyingInTheAir", false, PlayerState::Flying, false, false, 0,
                               RideState::FLYING, "Flying"},
                      RideCase{"JumpingIsInAir", false, PlayerState::Running, false, false, 0,
                               RideState::INAIR, nullptr},
                      RideCase{"OnTheMegaRamp", true, PlayerState::MegaRamp, false, false, 0,
                               RideState::MEGA_RAMP, "WoodRamp"},
                      RideCase{"RampAheadPastThreeTenths", true, PlayerState::Running, true, false,
                               0.31f, RideState::MEGA_RAMP, "WoodRamp"},
                      RideCase{"RampAheadAtThreeTenths", true, PlayerState::Running, true, false,
                               0.3f, RideState::NORMAL, nullptr},
                      RideCase{"RampAheadOutranksTheHill", true, PlayerState::OnHill, true, false,
                               0.5f, RideState::MEGA_RAMP, "WoodRamp"},
                      RideCase{"NoCurrentCellIsNoRampAhead", true, PlayerState::Running, true, true,
                               0.9f, RideState::NORMAL, nullptr},
                      RideCase{"OnTheHill", true, PlayerState::OnHill, false, false, 0,
                               RideState::MEGA_HILL, nullptr},
                      RideCase{"Grinding", true, PlayerState::Grinding, false, false, 0,
                               RideState::GRINDING, "Grinds"},
                      RideCase{"Driving", true, PlayerState::Running, false, false, 0.9f,
                               RideState::NORMAL, nullptr},
                      RideCase{"OnGroundWhileFlyingIsDriving", true, PlayerState::Flying, false,
                               false, 0, RideState::NORMAL, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(GameAudioControllerTest, StayingOnTheGrindKeepsOneGrindLoopAndLeavingStopsIt) {
  GameAudioController::PlayRiding(true, PlayerState::Grinding);
  // The grind clip is picked at random from its group, so the test remembers this pick instead of
  // expecting a fixed one.
  const auto grind = controller().CurrentGrind;
  ASSERT_NE(grind, nullptr);
  StepFrames(10);
  const float position = pool(0).time();
  GameAudioController::PlayRiding(true, PlayerState::Grinding);
  EXPECT_EQ(controller().CurrentGrind, grind);
  EXPECT_EQ(Playing(grind), 1);
  // No frame passes between the two readings, so the position must match exactly; a restart would
  // put it back to 0.
  EXPECT_FLOAT_EQ(pool(0).time(), position) << "not restarted";
  GameAudioController::PlayRiding(true, PlayerState::Running);
  EXPECT_FALSE(PlayingAnyOf(controller().Grinds));
}

TEST_F(GameAudioControllerTest, WhileDeadEveryCallStopsTheRideLoops) {
  // On the second pass the ride state is already NONE. Stopping loops only when the state changes
  // would pass the first round and fail this one.
  for (int i = 0; i < 2; ++i) {
    manager().PlaySoundLooping(controller().Flying);
    manager().PlaySoundLooping(controller().RideNormal);
    GameAudioController::PlayRiding(true, PlayerState::Dead);
    EXPECT_EQ(PlayingNames(), std::vector<std::string>{}) << "call " << i + 1;
  }
}

TEST_F(GameAudioControllerTest, ALandingSkidsFromOneSecondInTheAir) {
  struct Case {
    float air;
    GameAudioController::ClipGroup GameAudioController::*group;
  };
  // The limit belongs to the skid: 0.99 seconds in the air plays a clip from Lands and exactly 1.0
  // plays one from SkidLands.
  for (const Case& c :
       {Case{0.99f, &GameAudioController::Lands}, Case{1.0f, &GameAudioController::SkidLands}}) {
    manager().StopAll();
    GameAudioController::PlayLand(c.air);
    EXPECT_TRUE(PlayingAnyOf(controller().*c.group)) << c.air;
    EXPECT_EQ(PlayingNames().size(), 1u);
  }
}

TEST_F(GameAudioControllerTest, ObstacleHitsPlayTheirGroup) {
  using H = KDObstacleDefinition::HitSound;
  // A pointer to member lets each row name its group, which is looked up on the fixture's
  // controller inside the loop.
  struct Case {
    H hit;
    GameAudioController::ClipGroup GameAudioController::*group;
  };
  for (const Case& c : {Case{H::DEFAULT, &GameAudioController::DefaultHits},
                        Case{H::HIT_BUS, &GameAudioController::BusHits},
                        Case{H::HIT_WOOD, &GameAudioController::WoodHits},
                        Case{H::HIT_SIGN, &GameAudioController::SignHits}}) {
    manager().StopAll();
    GameAudioController::PlayObstacleHit(c.hit);
    EXPECT_TRUE(PlayingAnyOf(controller().*c.group)) << static_cast<int>(c.hit);
    // Membership alone would allow extra sounds, so the count makes sure that a hit plays just one
    // clip.
    EXPECT_EQ(PlayingNames().size(), 1u);
  }
  manager().StopAll();
  // The value 9 is none of the four kinds above and must play nothing.
  GameAudioController::PlayObstacleHit(static_cast<H>(9));
  EXPECT_TRUE(PlayingNames().empty());
}

TEST_F(GameAudioControllerTest, IdleSoundsComeFromTheBusGroups) {
  using I = KDObstacleDefinition::IdleSound;
  EXPECT_EQ(GameAudioController::GetIdleSound(I::DEFAULT), nullptr);
  const auto stationary = GameAudioController::GetIdleSound(I::BUS_STATIONARY);
  const auto moving = GameAudioController::GetIdleSound(I::BUS_MOVING);
  // The pick within a group is random, so the test asks only whether the clip belongs to the right
  // group.
  EXPECT_NE(
      std::find(controller().BusStationarys.begin(), controller().BusStationarys.end(), stationary),
      controller().BusStationarys.end());
  EXPECT_NE(std::find(controller().BusMovings.begin(), controller().BusMovings.end(), moving),
            controller().BusMovings.end());
}

TEST_F(GameAudioControllerTest, RandomPicksReachEveryClipAndAnEmptyGroupPlaysNothing) {
  bool seen[2] = {false, false};
  // With two clips picked evenly, the chance that 50 picks miss one of them is 2 * (1/2)^50, far
  // too small to make the test fail by luck.
  for (int i = 0; i < 50; ++i) {
    const auto clip = GameAudioController::RandomClip(controller().Jumps);
    seen[clip == controller().Jumps[0] ? 0 : 1] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);

  controller().Jumps.clear();
  controller().Grinds.clear();
  EXPECT_EQ(GameAudioController::RandomClip(controller().Jumps), nullptr);
  GameAudioController::PlayJump();
  // With no grind clip to choose, CurrentGrind stays null and riding the rail starts no loop.
  GameAudioController::PlayRiding(true, PlayerState::Grinding);
  EXPECT_EQ(controller().CurrentGrind, nullptr);
  EXPECT_TRUE(PlayingNames().empty());
}

TEST_F(GameAudioControllerTest, MainMusicIsNotRestartedButTheAmbienceIs) {
  GameAudioController::PlayMainMusic();
  ASSERT_EQ(music_->clip(), controller().MainMusic);
  StepFrames(20);
  // The voice id marks one start of playback: the same id after the second call means the music
  // ran on, and a new id means it was started again.
  const auto voice = music_->clipVoice().id;
  GameAudioController::PlayMainMusic();
  EXPECT_EQ(music_->clipVoice().id, voice);

  GameAudioController::PlayAmbientStreet();
  const auto ambience = music_->clipVoice().id;
  StepFrames(20);
  // Unlike the main music, the same ambience clip gets a new voice and goes back to position 0.
  GameAudioController::PlayAmbientStreet();
  EXPECT_EQ(music_->clip(), controller().AmbientNoise);
  EXPECT_NE(music_->clipVoice().id, ambience);
  EXPECT_FLOAT_EQ(music_->time(), 0.0f);
}

TEST_F(GameAudioControllerTest, MusicVolumeIsIgnoredWhileMusicIsMuted) {
  GameAudioController::SetVolume(0.4f);
  EXPECT_FLOAT_EQ(music_->volume, 0.4f);
  manager().MuteMusic(true);
  // The muted switch holds the volume at 0, so the 0.8 must not reach the source.
  GameAudioController::SetVolume(0.8f);
  EXPECT_FLOAT_EQ(music_->volume, 0.0f);
  // Pausing the music sets the source's mute flag, which is separate from the volume that
  // MuteMusic changes.
  GameAudioController::PauseMusic();
  EXPECT_TRUE(music_->mute);
  GameAudioController::ResumeMusic();
  EXPECT_FALSE(music_->mute);
}

TEST_F(GameAudioControllerTest, OperationsPlayTheirFieldsClip) {
  struct Case {
    void (*play)();
    GameAudioController::Clip GameAudioController::*clip;
  };
  using G = GameAudioController;
  // The countdown's two sounds are crossed over in the scene's fields.
  for (const Case& c :
       {Case{&G::PlayCountdown, &G::CountdownGo}, Case{&G::PlayCountdownGo, &G::Countdown},
        Case{&G::PlayMysteryCardPickup, &G::SpellPoof},
        Case{&G::PlayDeathRocketLand, &G::DeathRocketHitGround},
        Case{&G::PlayMissionForward, &G::MenuForward}, Case{&G::PlayUIUnlock, &G::UIUnlock}}) {
    manager().StopAll();
    c.play();
    // Comparing the whole list checks both that the right clip plays and that nothing else does.
    EXPECT_EQ(PlayingNames(), std::vector<std::string>{(controller().*c.clip)->name()});
  }
}

TEST_F(GameAudioControllerTest, GameOverTimerLoopsUntilStopped) {
  GameAudioController::PlayGameOverTimer();
  // 90 frames are 1.5 seconds, longer than the one-second tone, so a sound played only once would
  // have ended by now.
  StepFrames(90);
  EXPECT_EQ(Playing(controller().GameOverTimer), 1);
  GameAudioController::StopGameOverTimer();
  EXPECT_EQ(Playing(controller().GameOverTimer), 0);
}

TEST_F(GameAudioControllerTest, TheCoinChimesThroughTheLadderOnlyWhenAsked) {
  // Without the ladder the coin is an ordinary pool sound; with it, the coin becomes a one-shot on
  // the pitch source, whose pitch can change without touching the pool.
  GameAudioController::PlayCoin(false);
  EXPECT_EQ(Playing(controller().MoneyChings.front()), 1);
  EXPECT_TRUE(pitch_->oneShots().empty());
  GameAudioController::PlayCoin(true);
  EXPECT_EQ(pitch_->oneShots().size(), 1u);
}

// A plain TEST builds no audio scene, so there is no controller to find. Each call must simply
// return, and GetIdleSound answers null.
TEST(GameAudioControllerAbsent, EveryOperationIsSafeWithoutAController) {
  GameAudioController::PlayJump();
  GameAudioController::PlayCoin(true);
  GameAudioController::PlayRiding(true, PlayerState::Grinding);
  GameAudioController::ResetSounds();
  GameAudioController::PlayMainMusic();
  EXPECT_EQ(GameAudioController::GetIdleSound(KDObstacleDefinition::IdleSound::BUS_MOVING),
            nullptr);
}

}  // namespace

namespace {

TEST_F(GameAudioControllerTest, ACompletedMissionPlaysTheUnlockSoundOnce) {
  // The current set has to be chosen before progress is added, and 300 coins are enough to
  // complete a mission in it.
  Mission::UpdateCurrentMissionSet();
  Mission::AddProgressToMissions(MissionType::CollectCoins, 300.0f);
  EXPECT_EQ(PlayingNames(), std::vector<std::string>{"UIUnlock"});

  // A second controller (a scene being replaced) does not double it, and once the
  // controllers are gone nothing is left listening.
  auto* second = engine::GameObject::Create("Audio 2")->AddComponent<GameAudioController>();
  // The second controller gets the same clip, so if it answered the signal too, the count would be
  // 2 rather than 1.
  second->UIUnlock = controller().UIUnlock;
  // The sound from the completed mission is cleared first, so the one counted below comes from the
  // signal raised by hand.
  manager().StopAll();
  ProgressSounds::PlayUIUnlock.Raise();
  EXPECT_EQ(Playing(controller().UIUnlock), 1);
  // Immediate destruction removes both listeners before the next line runs, so the signal can be
  // checked without stepping a frame.
  engine::Object::DestroyImmediate(second);
  engine::Object::DestroyImmediate(controller_);
  EXPECT_TRUE(ProgressSounds::PlayUIUnlock.Empty());
}

}  // namespace
