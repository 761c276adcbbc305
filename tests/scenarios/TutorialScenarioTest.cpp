// A fresh profile plays the tutorial by doing what the heads-up display's captions ask,
// at 60 and at 30 frames a second: as soon as a caption shows, once the lesson's cell
// takes the move, or once the car has stopped to wait for it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "run/track/KDSegmentManager.h"
#include "runmenus/MenuPlay.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace {

using scenario::ScenarioFixture;

enum class Timing { AtCaption, WhenTaken, AtHold };

enum class Move { None, Left, Right, Up, Down, DoubleTap, KeepRight };

// The move a caption asks for.
Move MoveFor(const std::string& caption) {
  if (caption == "Swipe Left!")
    return Move::Left;
  if (caption == "Swipe Right!")
    return Move::Right;
  if (caption == "Swipe Up To Jump!" || caption == "Swipe Up To Grind!")
    return Move::Up;
  if (caption == "Swipe Down To Slide!")
    return Move::Down;
  if (caption == "Double Tap For A Hover!")
    return Move::DoubleTap;
  // The free lesson has a bus in the left lane and a fence in the middle.
  if (caption == "Collect Coins!")
    return Move::KeepRight;
  return Move::None;
}

class TutorialFixture : public ScenarioFixture {
 protected:
  void StartTutorial(int rate) {
    ScenarioFixture::SetUp();
    fps = rate;
    Boot(false);
    Play();
  }

  // The caption on the heads-up display; empty while none shows.
  static std::string Caption() {
    const MenuPlay* hud = NMenuManager::Manager->m_MenuPlay;
    if (hud == nullptr || hud->tutorial.Get() == nullptr || !hud->tutorial.Get()->activeSelf() ||
        hud->tutorialText.Get() == nullptr) {
      return {};
    }
    return hud->tutorialText.Get()->text();
  }

  std::shared_ptr<stCell> CurrentCell() const { return GameData::PlayerCurrentCell.lock(); }

  // Whether the car has stood still for a fifth of a second, to the last frame. (At a
  // cell's edge it holds its place for one frame, as the clock drops what ran over.)
  bool Stopped() {
    const float z = CarZ();
    stillFrames = std::abs(z - lastZ) < 1e-4f ? stillFrames + 1 : 0;
    lastZ = z;
    return stillFrames >= fps / 5;
  }

  void Make(Move move) {
    switch (move) {
      case Move::Left:
        Left();
        break;
      case Move::Right:
        Right();
        break;
      case Move::Up:
        Jump();
        break;
      case Move::Down:
        Slide();
        break;
      case Move::DoubleTap:
        DoubleTap();
        break;
      default:
        break;
    }
  }

  // One frame of the lessons: the move each caption asks for, made once per lesson at the
  // timing asked; with `dodge` false the free lesson's bus is not dodged.
  void LessonFrame(Timing timing, bool dodge = true) {
    StepFrames(1, Frame());
    const bool stopped = Stopped();
    const std::shared_ptr<stCell> cell = CurrentCell();
    const std::string caption = Caption();
    const Move move = MoveFor(caption);
    if (move == Move::KeepRight) {
      if (dodge && movement().m_TargetTilt < 1.5f &&
          std::abs(movement().m_tilt - movement().m_TargetTilt) < 0.01f) {
        Right();
      }
      return;
    }
    if (move == Move::None || cell == nullptr || cell == lastTaught.lock())
      return;
    const bool now = timing == Timing::AtCaption ||
                     (timing == Timing::WhenTaken && GameData::PlayerTimer > 0.36f) ||
                     (timing == Timing::AtHold && stopped);
    if (!now)
      return;
    lastTaught = cell;
    taught.push_back(caption);
    Make(move);
  }

  std::weak_ptr<stCell> lastTaught;
  std::vector<std::string> taught;
  float lastZ = 0.0f;
  int stillFrames = 0;
};

class TutorialScenario : public TutorialFixture,
                         public ::testing::WithParamInterface<std::tuple<Timing, int>> {
 protected:
  void SetUp() override { StartTutorial(std::get<1>(GetParam())); }
};

TEST_P(TutorialScenario, FollowingEachCaptionReachesTheEndWithoutACrash) {
  const Timing timing = std::get<0>(GetParam());
  bool reachedEnd = false;
  bool grinded = false;
  bool sawEndCaption = false;
  for (int frame = 0; frame < fps * 120 && !reachedEnd && !Dead(); ++frame) {
    LessonFrame(timing);
    grinded = grinded || player->currentPlayerState == PlayerState::Grinding;
    const std::shared_ptr<stCell> cell = CurrentCell();
    reachedEnd = cell != nullptr && cell->CellType == enCellType::TutorialEnd;
    sawEndCaption = reachedEnd && Caption() == "Totally Rad!";
  }
  EXPECT_FALSE(Dead());
  EXPECT_TRUE(reachedEnd);
  EXPECT_TRUE(sawEndCaption);
  // The grind lesson's jump lands the car on the rail.
  EXPECT_TRUE(grinded);
  const std::vector<std::string> lessons = {
      "Swipe Left!",        "Swipe Up To Jump!", "Swipe Right!",         "Swipe Down To Slide!",
      "Swipe Up To Grind!", "Swipe Left!",       "Swipe Down To Slide!", "Double Tap For A Hover!"};
  EXPECT_EQ(taught, lessons);
}

TEST_P(TutorialScenario, AFreeReviveAfterACrashGoesOnInTheCityAndItsGlideEnds) {
  // The free lesson's bus, not dodged.
  for (int frame = 0; frame < fps * 120 && !Dead(); ++frame)
    LessonFrame(std::get<0>(GetParam()), false);
  ASSERT_TRUE(Dead());
  ASSERT_FALSE(taught.empty());
  ASSERT_EQ(taught.back(), "Double Tap For A Hover!");
  menus = NMenuManager::Manager;
  Drive(3.0f);
  ASSERT_EQ(menus->TopMenu(), menus->m_MenuResurrection);
  // A glide falls due with the revive, so the new track starts with the mega ramp.
  KDSegmentManager::timeSinceGlider = KDSegmentManager::TimeBetweenGlides + 1.0f;
  menus->m_MenuResurrection->ButtonTutorialOnClick();
  Drive(1.0f);
  ASSERT_FALSE(Dead());
  EXPECT_EQ(GameData::CurrentSubTheme, enCellSubTheme::City);

  // Up the ramp, into the glide with taps, and down again onto the road.
  bool flew = false;
  bool landed = false;
  for (int frame = 0; frame < fps * 40 && !landed && !Dead(); ++frame) {
    StepFrames(1, Frame());
    if (frame % 6 == 0)
      player->OnTapReceived(nullptr, engine::Touch{});
    flew = flew || player->currentPlayerState == PlayerState::Flying;
    landed = flew && player->currentPlayerState == PlayerState::Running;
  }
  EXPECT_TRUE(flew);
  ASSERT_TRUE(landed);
  // The flight tiles stop and the road goes on: the car passes into new cells.
  const int distance = GameData::DistanceThisRun;
  const float z = CarZ();
  Drive(6.0f);
  EXPECT_FALSE(GameData::SpawnFlightTiles);
  EXPECT_GT(CarZ(), z + 2.0f * stCell::kLength);
  EXPECT_GT(GameData::DistanceThisRun, distance);
}

const char* TimingName(Timing timing) {
  switch (timing) {
    case Timing::AtCaption:
      return "at_the_caption";
    case Timing::WhenTaken:
      return "when_the_cell_takes_it";
    case Timing::AtHold:
      return "at_the_hold";
  }
  return "";
}

INSTANTIATE_TEST_SUITE_P(Timings, TutorialScenario,
                         ::testing::Combine(::testing::Values(Timing::AtCaption, Timing::WhenTaken,
                                                              Timing::AtHold),
                                            ::testing::Values(60, 30)),
                         [](const auto& tested) {
                           return std::string(TimingName(std::get<0>(tested.param))) + "_" +
                                  std::to_string(std::get<1>(tested.param)) + "fps";
                         });

// A swipe made while a lesson's caption shows counts for that lesson, however early; a
// swipe the lesson does not ask for is not kept.
struct EarlySwipe {
  const char* name;
  const char* lesson;  // the lesson's tile
  float at;            // the cell clock when the swipe is made
  Move move;
  bool counts;
};

class EarlySwipeScenario : public TutorialFixture,
                           public ::testing::WithParamInterface<std::tuple<EarlySwipe, int>> {
 protected:
  void SetUp() override { StartTutorial(std::get<1>(GetParam())); }
};

TEST_P(EarlySwipeScenario, TheLessonTakesTheSwipeMadeUnderItsCaption) {
  const EarlySwipe& c = std::get<0>(GetParam());
  // The lessons before it, each taken when its cell takes it.
  std::shared_ptr<stCell> lesson;
  for (int frame = 0; frame < fps * 120 && !Dead(); ++frame) {
    const std::shared_ptr<stCell> cell = CurrentCell();
    if (cell != nullptr && cell->TileDefinition != nullptr &&
        cell->TileDefinition->Name == c.lesson) {
      lesson = cell;
      break;
    }
    LessonFrame(Timing::WhenTaken);
  }
  ASSERT_NE(lesson, nullptr) << c.lesson;
  ASSERT_FALSE(Dead());
  while (GameData::PlayerTimer < c.at && CurrentCell() == lesson)
    StepFrames(1, Frame());
  ASSERT_EQ(CurrentCell(), lesson);
  ASSERT_FALSE(Caption().empty());
  Make(c.move);

  // Through the lesson's cell: a swipe that counts lets the car run on without the
  // lesson's stop; one that does not leaves the car waiting there.
  bool stopped = false;
  for (int frame = 0; frame < fps * 6 && CurrentCell() == lesson && !Dead(); ++frame) {
    StepFrames(1, Frame());
    stopped = stopped || Stopped();
  }
  EXPECT_FALSE(Dead());
  EXPECT_EQ(lesson->TileDefinition->Name.empty(), c.counts);
  EXPECT_EQ(stopped, !c.counts);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons, EarlySwipeScenario,
    ::testing::Combine(
        ::testing::Values(
            EarlySwipe{"jump_as_the_caption_shows", "Tutorial Slow Jumping", 0.0f, Move::Up, true},
            EarlySwipe{"jump_on_the_approach", "Tutorial Slow Jumping", 0.3f, Move::Up, true},
            EarlySwipe{"slide_as_the_caption_shows", "Tutorial Slow Sliding", 0.0f, Move::Down,
                       true},
            EarlySwipe{"slide_on_the_approach", "Tutorial Slow Sliding 2", 0.25f, Move::Down, true},
            EarlySwipe{"grind_jump_as_the_caption_shows", "Tutorial Slow Jumping 2", 0.0f, Move::Up,
                       true},
            EarlySwipe{"swipe_left_as_the_caption_shows", "Tutorial Slow Swipe Left", 0.0f,
                       Move::Left, true},
            EarlySwipe{"a_slide_under_the_jump_caption", "Tutorial Slow Jumping", 0.1f, Move::Down,
                       false},
            EarlySwipe{"a_jump_under_the_slide_caption", "Tutorial Slow Sliding", 0.1f, Move::Up,
                       false}),
        ::testing::Values(60, 30)),
    [](const auto& tested) {
      return std::string(std::get<0>(tested.param).name) + "_" +
             std::to_string(std::get<1>(tested.param)) + "fps";
    });

}  // namespace
