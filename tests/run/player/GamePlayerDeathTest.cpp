/*
 * Crashes the car through KillPlayer on a simulated run and follows what comes of it: the death
 * animation, the revive offer, the revive, and whatever softens a death, such as a helmet, a death
 * rocket or the protection after a revive. The tests set the run's state in the static GameData,
 * report a crash, step frames, and then read the player, GameData, the saved PlayerData and the
 * calls recorded by the menus. Waits are measured in stepped frames, 60 to the second, and the
 * death's wait advances only while GameState is Playing.
 */
#include <gtest/gtest.h>

#include <string>

#include "run/player/PlayerAnimation.h"
#include "run/powerups/HelmetController.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/run/player/ContactFixture.h"

namespace {

using engine::Vector3;
using runtest::CollisionFixture;

class DeathTest : public CollisionFixture {
 protected:
  // These arguments make an ordinary crash. A true first argument is the quit, the transform is
  // the root of what was hit, and a true last argument is drowning.
  void Crash() { player->KillPlayer(false, nullptr, false); }

  // Frames until the revive menu is asked for, at most `limit`.
  int FramesUntilReviveOffer(int limit) {
    // The count is tested before the first step, so an offer already made gives 0. If none comes
    // the result is `limit`, well away from the 96 frames that callers look for.
    int frames = 0;
    while (menus->Count("OpenResurrectionMenu") == 0 && frames < limit) {
      StepFrames(1);
      ++frames;
    }
    return frames;
  }
};

TEST_F(DeathTest, ACrashPlaysTheDeathAnimationThenOffersARevive) {
  // A timer of 0.5 is halfway through the cell, which the crash turns into 12 more units of
  // distance.
  GameData::PlayerTimer = 0.5f;
  const int distance = GameData::DistanceThisRun;
  const float crashes = CrashCount();
  Crash();
  EXPECT_TRUE(Dead());
  // The part of the cell driven so far counts.
  EXPECT_EQ(GameData::DistanceThisRun, distance + 12);
  EXPECT_FLOAT_EQ(CrashCount(), crashes + 1.0f);
  EXPECT_EQ(player->playerAnim->m_playerAnimationState, PlayerAnimation::AnimationState::HIT_LARGE);
  // 1.6 s of play later, the revive menu.
  const int frames = FramesUntilReviveOffer(200);
  // 1.6 s at 60 frames a second is 96 frames; the margin of one covers rounding in the summed
  // frame times.
  EXPECT_NEAR(frames, 96, 1);
  EXPECT_TRUE(player->m_IsInResurrectionMenu);
  EXPECT_EQ(menus->Count("OpenResurrectionMenu"), 1);
}

// The 30 frames before the pause and the 66 after it make up the usual 96. The 120 paused frames
// alone would outlast the whole wait if they counted.
TEST_F(DeathTest, APauseDuringTheDeathAnimationHoldsItsClock) {
  Crash();
  StepFrames(30);
  GameData::GameState = GameState::Pause;
  StepFrames(120);
  EXPECT_EQ(menus->Count("OpenResurrectionMenu"), 0);
  GameData::GameState = GameState::Playing;
  EXPECT_NEAR(FramesUntilReviveOffer(200), 66, 1);
}

// Two frames outside the run end the wait for good, where a pause only holds it. Back in Playing,
// 200 frames are more than twice what an offer needs, and none comes.
TEST_F(DeathTest, LeavingTheRunDuringTheDeathAnimationOffersNothing) {
  Crash();
  StepFrames(30);
  GameData::GameState = GameState::MainMenu;
  StepFrames(2);
  GameData::GameState = GameState::Playing;
  StepFrames(200);
  EXPECT_EQ(menus->Count("OpenResurrectionMenu"), 0);
}

// Whatever else reports a crash once the car is dead changes nothing.
enum class Again { Crash, Water, ObstacleLaterInTheFrame };

// The second report comes before any frame is stepped, through the entry point that the parameter
// picks: KillPlayer again, a landing on water, or the forward collision check.
class DeathOnceTest : public DeathTest, public ::testing::WithParamInterface<Again> {};

TEST_P(DeathOnceTest, ADeathIsCountedPaidAndOfferedOnce) {
  GameData::PlayerTimer = 0.5f;
  const int distance = GameData::DistanceThisRun;
  const float crashes = CrashCount();
  Crash();
  switch (GetParam()) {
    case Again::Crash:
      Crash();
      break;
    case Again::Water: {
      engine::GameObject* water = engine::GameObject::Create("water");
      water->SetTag("Water");
      player->OnJumpLanded(water, engine::RaycastHit{});
      break;
    }
    case Again::ObstacleLaterInTheFrame:
      Obstacle({0, 0.5f, 11.3f}, {1.3f, 1, 1}, 0, "Untagged");
      // The check is called directly for a move from z 10 to z 11, towards the obstacle, so that
      // it falls in the same frame as the crash.
      player->previousPlayerPos = {0, 0, 10};
      player->CalculateForwardCollisionForPosition({0, 0, 11});
      break;
  }
  EXPECT_EQ(GameData::DistanceThisRun, distance + 12);
  EXPECT_FLOAT_EQ(CrashCount(), crashes + 1.0f);
  // Four seconds leave room for a second 1.6 s wait to run out, so a duplicate offer would show in
  // the count.
  StepFrames(60 * 4);
  EXPECT_EQ(menus->Count("OpenResurrectionMenu"), 1);
}

INSTANTIATE_TEST_SUITE_P(Reports, DeathOnceTest,
                         ::testing::Values(Again::Crash, Again::Water,
                                           Again::ObstacleLaterInTheFrame));

// An armed rocket turns the crash into a ride: the flag is used up at once and the state becomes
// DeathRocket instead of Dead. The ride ends in a death of its own, with the usual 96 frames
// before the revive offer.
TEST_F(DeathTest, AnArmedDeathRocketCarriesTheCarOnThenLandsWithABonus) {
  GameData::ShouldDeathRocket = true;
  Crash();
  EXPECT_EQ(player->currentPlayerState, PlayerState::DeathRocket);
  EXPECT_FALSE(GameData::ShouldDeathRocket);
  EXPECT_EQ(menus->Count("ShowDeathRocketTilt"), 1);
  EXPECT_FLOAT_EQ(player->rocketSpeed, 4.0f);
  // The ride shrugs off ordinary crashes; they only end a slide.
  movement().m_PlayerSlide = 0.5f;
  Crash();
  EXPECT_EQ(player->currentPlayerState, PlayerState::DeathRocket);
  EXPECT_FLOAT_EQ(movement().m_PlayerSlide, 0.0f);
  // Lift-off after 1.25 s, leaving the wings behind.
  StepFrames(76);
  // 75 frames make 1.25 s, and the 76th steps past it.
  EXPECT_TRUE(player->moveRocket);
  EXPECT_EQ(player->m_PlayerHoverBoard.Get()->transform().parent(), nullptr);
  // The landing 13.3 s after the crash adds a tenth of the score.
  float scoreBefore = 0.0f;
  // Starting from the 76 frames already stepped makes this a count from the crash, so 13.3 s is
  // about 798. The cap of 1200 ends the loop if the car never lands.
  int frames = 76;
  while (!Dead() && frames < 60 * 20) {
    // Read before each step, this is left holding the score from just before the landing frame.
    // The margin of 0.2 percent below leaves room for what that frame adds besides the bonus.
    scoreBefore = GameData::ScoreThisRun;
    StepFrames(1);
    ++frames;
  }
  EXPECT_NEAR(frames / 60.0f, 13.3f, 0.05f);
  EXPECT_NEAR(GameData::ScoreThisRun, scoreBefore * 1.1f, scoreBefore * 0.002f);
  EXPECT_EQ(menus->Count("HideDeathRocketTilt"), 1);
  EXPECT_NEAR(FramesUntilReviveOffer(200), 96, 1);
}

// An instant death (a wall, drowning) takes no rocket ride and gives the rocket back.
class InstantDeathTest : public DeathTest, public ::testing::WithParamInterface<bool> {};

// The stock starts at 2 and the armed rocket goes back on it, giving 3 both in GameData and in the
// saved profile. A wall is told by the tag on the root that was hit, drowning by the last
// argument.
TEST_P(InstantDeathTest, AnInstantDeathGivesAnArmedRocketBack) {
  const bool wall = GetParam();
  GameData::SetDeathRocketQuantity(2);
  GameData::ShouldDeathRocket = true;
  if (wall) {
    engine::GameObject* root = engine::GameObject::Create("wall");
    root->SetTag("Wall");
    player->KillPlayer(false, &root->transform(), false);
  } else {
    player->KillPlayer(false, nullptr, true);
  }
  EXPECT_TRUE(Dead());
  EXPECT_FALSE(GameData::ShouldDeathRocket);
  EXPECT_EQ(GameData::DeathRocketQuantity(), 3);
  EXPECT_EQ(PlayerData::DeathRocket(), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, InstantDeathTest, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "wall" : "drowning"; });

// A helmet takes an ordinary crash (not a wall), clearing the cell and, past the tutorial,
// the track ahead.
struct HelmetCase {
  const char* name;
  bool wall;
  bool tutorialDone;
  bool dies;
};

class HelmetCrashTest : public DeathTest, public ::testing::WithParamInterface<HelmetCase> {};

// The crash is counted even when the helmet takes it. Taking it uses up the helmet, sets m_Stumble
// to 1 and empties the current cell of coins; a wall kills although the helmet is active.
TEST_P(HelmetCrashTest, AHelmetTakesAnOrdinaryCrash) {
  const HelmetCase c = GetParam();
  PlayerData::SetCompletedTutorial(c.tutorialDone);
  auto* helmet = car().gameObject().AddComponent<HelmetController>();
  helmet->isActive = true;
  player->helmetController = helmet;
  // Gives the cell a coin to lose, so that the empty list checked below is the helmet's doing.
  PlaceCoin({0, 0.5f, 30}, Cell());
  // By its creation number: a cell laid anew may stand in the memory of the one it replaces.
  const auto nextId = [&] {
    const stCell* next = Cell().GetNextCell();
    // -1 stands for having no next cell, so losing the next cell also counts as a change.
    return next != nullptr ? next->id : -1;
  };
  const int next = nextId();
  const float crashes = CrashCount();
  engine::GameObject* root = engine::GameObject::Create("root");
  root->SetTag(c.wall ? "Wall" : "Untagged");
  player->KillPlayer(false, &root->transform(), false);
  EXPECT_EQ(Dead(), c.dies);
  EXPECT_FLOAT_EQ(CrashCount(), crashes + 1.0f);
  if (!c.dies) {
    EXPECT_FALSE(helmet->IsActive());
    EXPECT_FLOAT_EQ(player->m_Stumble, 1.0f);
    EXPECT_TRUE(Cell().m_Coins.empty());
    EXPECT_EQ(nextId() != next, c.tutorialDone);
  }
}

INSTANTIATE_TEST_SUITE_P(Crashes, HelmetCrashTest,
                         ::testing::Values(HelmetCase{"ordinary", false, true, false},
                                           HelmetCase{"in_the_tutorial", false, false, false},
                                           HelmetCase{"wall", true, true, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The car is still dead after 29 frames and running after 31, so the flash lasts about half a
// second. The track then starts over at zero, with its first cell as the player's current one.
TEST_F(DeathTest, AReviveFlashesWhiteAndStartsAFreshTrackUnderProtection) {
  Crash();
  FramesUntilReviveOffer(200);
  player->OnMenuResurrect();
  EXPECT_EQ(menus->Count("OpenResurrectionWhiteBack"), 1);
  StepFrames(29);
  EXPECT_TRUE(Dead());
  StepFrames(2);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
  EXPECT_FALSE(player->m_IsInResurrectionMenu);
  EXPECT_TRUE(GameData::IsResurrectionActive);
  EXPECT_EQ(menus->Count("CloseResurrectionWhiteBack"), 1);
  EXPECT_EQ(menus->Count("OnResurrectionUsed"), 1);
  // Calling front() on an empty list is undefined, so the test has to stop here if no track was
  // laid.
  ASSERT_FALSE(dash->m_cells.empty());
  EXPECT_EQ(GameData::PlayerCurrentCell.lock(), dash->m_cells.front());
  EXPECT_EQ(dash->m_cells.front()->CellPosition, Vector3::zero());
  EXPECT_EQ(player->m_PlayerHoverBoard.Get()->transform().parent(), player->PlayerTransform());
}

// After a revive the protection holds on the revive's cell, unless it was made early in it.
struct ProtectionCase {
  float clock;
  bool automatic;
};

class ReviveProtectionTest : public DeathTest,
                             public ::testing::WithParamInterface<ProtectionCase> {};

TEST_P(ReviveProtectionTest, ASecondCrashOnTheRevivesCellRevivesAtOnce) {
  const ProtectionCase c = GetParam();
  Crash();
  FramesUntilReviveOffer(200);
  GameData::PlayerTimer = c.clock;
  player->OnMenuResurrect();
  StepFrames(32);
  ASSERT_EQ(player->currentPlayerState, PlayerState::Running);
  Crash();
  StepFrames(100);
  // 100 frames outlast the 96 of the death animation, so a second menu that is due has opened by
  // now.
  EXPECT_EQ(menus->Count("OpenResurrectionMenu"), c.automatic ? 1 : 2);
  if (c.automatic) {
    EXPECT_EQ(menus->Count("OpenResurrectionWhiteBack"), 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, ReviveProtectionTest,
                         ::testing::Values(ProtectionCase{0.2f, false},
                                           ProtectionCase{0.5f, true}));

// From 0.999 a single step crosses into the next cell. That same step ends the protection, counts
// the revive and starts the 4 s cooldown, which has already lost one frame when it is read.
TEST_F(DeathTest, LeavingTheRevivesCellEndsTheProtection) {
  GameData::IsResurrectionActive = true;
  Cell().RezUsedOnCell = true;
  GameData::PlayerTimer = 0.999f;
  StepFrames(1);
  EXPECT_FALSE(GameData::IsResurrectionActive);
  EXPECT_EQ(GameData::ResurrectionsThisRun, 1);
  EXPECT_FLOAT_EQ(GameData::ResurrectionCooldownLeft, 4.0f - 1.0f / 60.0f);
}

// Quitting with a dead car still counts one more crash and writes the helmet stock to the profile.
// The wait begun by the first crash has to be dropped, or the 200 frames at the end would open its
// menu.
TEST_F(DeathTest, TheQuitSavesTheStockAndLetsGoOfTheRunEvenWhenDead) {
  Crash();
  StepFrames(30);
  const int distance = GameData::DistanceThisRun;
  const float crashes = CrashCount();
  GameData::SetHelmetQuantity(4);
  player->KillPlayer(true, nullptr, false);
  EXPECT_FLOAT_EQ(CrashCount(), crashes + 1.0f);
  EXPECT_EQ(GameData::DistanceThisRun, distance);  // counted at the death already
  EXPECT_EQ(PlayerData::Helmet(), 4);
  EXPECT_EQ(player->currentPlayerState, PlayerState::Running);
  EXPECT_EQ(player->PlayerTransform(), nullptr);
  // A run started in the same frame meets no leftover of the old death.
  StepFrames(200);
  EXPECT_EQ(menus->Count("OpenResurrectionMenu"), 0);
}

}  // namespace
