// The heads-up display's power-up slots, consumables, glider meter and captions, and the
// pause menu's daily texts, in the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/display/WidgetLayer.h"
#include "run/input/Swipe.h"
#include "run/track/leveldata/TWTile.h"
#include "run/track/stCell.h"
#include "tests/scenes/HeadsUpFixture.h"
#include "tests/scenes/ScreenRects.h"
#include "tests/support/VectorExpect.h"
#include "tests/support/WidgetClicks.h"

namespace {

using hud_testing::HeadsUpRunTest;
using hud_testing::Shown;
using hud_testing::TextOf;

using Slot = MenuPlay::PowerupFill;

// The fill is drawn through a clip rectangle whose width is the share of time left: 1 when just
// picked up, 0.5 at half time.
float FillLeft(const Slot& slot) {
  return slot.Animator.Fill.Get()->clipRect().width;
}

// ---- power-up slots ----

TEST_F(HeadsUpRunTest, APowerUpFillsASlotThatEmptiesWithItsTimer) {
  // The power-up lasts two seconds, so sixty frames use up half of it. The sixty frames in the
  // pause must take nothing, which leaves one second, and the 62 frames at the end cover that with
  // two to spare.
  Play();
  hud->ActivatePowerup(PowerUpType::Magnet, 2.0f);
  const Slot& slot = hud->PowerupFills[0];
  ASSERT_TRUE(slot.Active);
  EXPECT_TRUE(Shown(slot.Holder));
  EXPECT_TRUE(Shown(slot.Magnet));
  EXPECT_FALSE(Shown(slot.Helmet));
  StepFrames(60);
  EXPECT_NEAR(FillLeft(slot), 0.5f, 0.02f);
  GameData::GameState = GameState::Pause;
  StepFrames(60);
  EXPECT_NEAR(FillLeft(slot), 0.5f, 0.02f) << "the timer holds in a pause";
  GameData::GameState = GameState::Playing;
  StepFrames(62);
  EXPECT_FALSE(slot.Active);
  EXPECT_FALSE(Shown(slot.Holder));
  // The list of active power-ups is static and shared by the slots, so a slot that ends has to
  // take itself off it.
  EXPECT_TRUE(Slot::ActivePowerups.empty());
}

TEST_F(HeadsUpRunTest, ASecondPickUpRestartsItsSlotAndAFullRowShowsNoMore) {
  Play();
  hud->ActivatePowerup(PowerUpType::Magnet, 2.0f);
  StepFrames(60);
  // Picked up again halfway through, the magnet goes back to a full bar with four seconds to run.
  // After 120 frames two of the four are left, hence 0.5; with the old length of two seconds the
  // bar would already be empty.
  hud->ActivatePowerup(PowerUpType::Magnet, 4.0f);
  EXPECT_EQ(Slot::NumberActive, 1) << "no second slot";
  EXPECT_NEAR(FillLeft(hud->PowerupFills[0]), 1.0f, 1e-4f);
  StepFrames(120);
  EXPECT_NEAR(FillLeft(hud->PowerupFills[0]), 0.5f, 0.02f) << "at the new length";

  // With the magnet these three take up the four slots, so the coin multiplier that follows finds
  // no place and the count stays at four.
  hud->ActivatePowerup(PowerUpType::DoubleJump, 10.0f);
  hud->ActivatePowerup(PowerUpType::ScoreMultiplier, 10.0f);
  hud->ActivatePowerup(PowerUpType::Helmet, 10.0f);
  ASSERT_EQ(Slot::NumberActive, 4);
  hud->ActivatePowerup(PowerUpType::CoinMultiplier, 10.0f);
  EXPECT_EQ(Slot::NumberActive, 4);

  // The first slot ends; the others close up into the places below.
  StepFrames(130);
  EXPECT_FALSE(hud->PowerupFills[0].Active);
  // The magnet had two seconds, or 120 frames, left and ended within the 130 above. These thirty
  // give the remaining slots time to slide.
  StepFrames(30);
  const Slot& second = hud->PowerupFills[1];
  // A slot keeps its index in PowerupFills while its place on the screen changes: slot 1 now
  // stands at place 0, the home position of slot 0.
  EXPECT_EQ(second.currentPos, 0);
  engine::testing::ExpectNear(second.Holder.Get()->transform().localPosition(),
                              hud->PowerupFills[0].homePos, 1e-3f, "closed up");
}

TEST_F(HeadsUpRunTest, AHelmetTakenOffBlinksForFiveSecondsOfPlayWithNoHelmetToBeHad) {
  Play();
  GameData::SetHelmetQuantity(100);
  hud->ActivatePowerup(PowerUpType::Helmet, 30.0f);
  const Slot& slot = hud->PowerupFills[0];
  EXPECT_EQ(TextOf(slot.HelmetAmount), "100");
  // A three-digit amount is drawn at 0.7 of its size.
  EXPECT_NEAR(slot.HelmetAmount.Get()->transform().localScale().x, 0.7f, 1e-6f);
  StepFrames(60 * 10);
  // Taken off after ten of its thirty seconds, so what follows comes from the removal and not from
  // the timer running out.
  hud->DeactivatePowerup(PowerUpType::Helmet);
  StepFrames(30);
  ASSERT_TRUE(slot.Pulse) << "the clip runs out at once and the blink starts";
  EXPECT_FALSE(GameData::CanUseHelmet);
  float lowest = 1.0f;
  // The lowest alpha over two seconds is kept, because a single reading could fall on a bright
  // moment of the blink.
  for (int frame = 0; frame < 60 * 2; ++frame) {
    StepFrames(1);
    lowest = std::min(lowest, slot.BackgroundSprite.Get()->color().a);
  }
  EXPECT_LT(lowest, 0.15f) << "it fades";
  GameData::GameState = GameState::Pause;
  // By now 150 frames of the blink have passed. If the 240 frames of this pause counted, the total
  // of 390 would be beyond five seconds and the blink would already be over.
  StepFrames(60 * 4);
  EXPECT_TRUE(slot.Pulse) << "a pause stops its clock";
  GameData::GameState = GameState::Playing;
  // With the 150 frames from before the pause these 190 make 340, a little over five and a half
  // seconds of play.
  StepFrames(60 * 3 + 10);
  EXPECT_FALSE(slot.Pulse);
  EXPECT_FALSE(slot.Active);
  EXPECT_TRUE(GameData::CanUseHelmet);
}

TEST_F(HeadsUpRunTest, APowerUpOfNoLengthEndsAtOnce) {
  Play();
  // No frame is stepped before the checks, so the slot has to be given back within the call
  // itself.
  hud->ActivatePowerup(PowerUpType::Magnet, 0.0f);
  EXPECT_FALSE(hud->PowerupFills[0].Active);
  EXPECT_EQ(Slot::NumberActive, 0);
}

// ---- starting consumables ----

struct StockCase {
  const char* name;
  int boosts, rockets;
  // Whether the first and the second button are expected to show.
  bool first, second;
  // With both kinds in stock the boost takes the first button. The value is not looked at when no
  // button shows.
  bool firstIsBoost;
};

// GoogleTest prints a parameter through this operator, so a failure names its case.
std::ostream& operator<<(std::ostream& out, const StockCase& c) {
  return out << c.name;
}

class ConsumableTest : public HeadsUpRunTest, public ::testing::WithParamInterface<StockCase> {};

TEST_P(ConsumableTest, TheButtonsFollowTheStockAndATapUsesOne) {
  const StockCase& c = GetParam();
  PlayerData::SetSuperBoost(c.boosts);  // the run start reads the stock from the profile
  PlayerData::SetDeathRocket(c.rockets);
  Play();
  StepFrames(40);
  EXPECT_EQ(Shown(hud->Powerup1.PowerupButtonObject), c.first);
  EXPECT_EQ(Shown(hud->Powerup2.PowerupButtonObject), c.second);
  EXPECT_EQ(hud->PowerupsActive(), c.first);
  // The pause button stays away at the start of a run even when there is nothing in stock to
  // offer.
  EXPECT_FALSE(Shown(hud->PauseButton));
  if (!c.first)
    return;
  EXPECT_EQ(Shown(hud->Powerup1.SuperBoost), c.firstIsBoost);
  EXPECT_EQ(Shown(hud->Powerup1.DeathRocket), !c.firstIsBoost);
  hud->Powerup1.PowerupButton.Get()->Click();
  // The second tap must change nothing: in the case "Both" two boosts become one, not none, and
  // the label then reads "1".
  hud->Powerup1.PowerupButton.Get()->Click();
  if (c.firstIsBoost) {
    EXPECT_TRUE(GameData::IsSuperBoosting);
    EXPECT_EQ(GameData::SuperBoostQuantity(), c.boosts - 1) << "one at a time";
  } else {
    EXPECT_TRUE(GameData::ShouldDeathRocket);
    EXPECT_EQ(GameData::DeathRocketQuantity(), c.rockets - 1);
  }
  EXPECT_EQ(TextOf(hud->Powerup1.PowerupAmount),
            std::to_string(c.firstIsBoost ? c.boosts - 1 : c.rockets - 1));
  // Past the start the pause button takes their place.
  hud->ShowPause();
  // Time for the consumables to leave and the pause button to arrive.
  StepFrames(40);
  EXPECT_TRUE(Shown(hud->PauseButton));
  EXPECT_FALSE(hud->PowerupsActive());
}

INSTANTIATE_TEST_SUITE_P(Stock, ConsumableTest,
                         ::testing::Values(StockCase{"Both", 2, 3, true, true, true},
                                           StockCase{"OnlyABoost", 1, 0, true, false, true},
                                           StockCase{"OnlyRockets", 0, 2, true, false, false},
                                           StockCase{"Neither", 0, 0, false, false, true}),
                         [](const ::testing::TestParamInfo<StockCase>& each) {
                           // The name becomes part of the test's name, where GoogleTest accepts
                           // only letters, digits and underscores.
                           return std::string(each.param.name);
                         });

// What the start of a run offers (the consumables and the free boost) stands clear of the
// car, whichever lane the player steers it into while the offers are up.
struct LaneCase {
  const char* name;
  // Steering from the middle lane, in order; empty means the car stays there.
  std::vector<Swipe::SwipeDirection> swipes;
};

std::ostream& operator<<(std::ostream& out, const LaneCase& c) {
  return out << c.name;
}

class StartOffersTest : public HeadsUpRunTest, public ::testing::WithParamInterface<LaneCase> {
 protected:
  // Where the widgets under the object show on the screen, together.
  static engine::Rect ShownRect(const engine::GameObject& object) {
    // The bounds start inside out, so the first widget found sets all four. If there is none, x1
    // stays below x0 and the result is an empty rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::display::WidgetQuad& q : engine::testing::ScreenQuads())
      if (q.widget->transform().IsChildOf(object.transform())) {
        x0 = std::min(x0, q.rect.x);
        y0 = std::min(y0, q.rect.y);
        x1 = std::max(x1, q.rect.x + q.rect.width);
        y1 = std::max(y1, q.rect.y + q.rect.height);
      }
    return x1 < x0 ? engine::Rect{} : engine::Rect{x0, y0, x1 - x0, y1 - y0};
  }
};

TEST_P(StartOffersTest, TheOffersStandClearOfTheCar) {
  // Stock of both kinds is needed for both buttons to be offered, and it has to be in the profile
  // before the run starts.
  PlayerData::SetSuperBoost(2);
  PlayerData::SetDeathRocket(2);
  Play();
  StepFrames(70);  // the camera's glide to the car is over
  GamePlayer* car = csVellDash::Instance()->m_GamePlayer.Get();
  for (const Swipe::SwipeDirection swipe : GetParam().swipes) {
    // The swipe goes straight to the car, past the touch input, and the frames after it let the
    // lane change finish.
    car->OnSwipeReceived(nullptr, swipe);
    StepFrames(20);
  }
  StepFrames(5);
  const engine::Rect seen = engine::testing::CarOnScreen();
  const std::vector<std::pair<const char*, engine::GameObject*>> offers{
      {"the free boost", &hud->BoostButton.Get()->gameObject()},
      {"the first consumable", hud->Powerup1.PowerupButtonObject.Get()},
      {"the second consumable", hud->Powerup2.PowerupButtonObject.Get()}};
  for (const auto& [name, offer] : offers) {
    ASSERT_NE(offer, nullptr);
    // An offer that is gone would have no widgets, and its empty rectangle would say nothing about
    // the car, so the offer must still be up.
    ASSERT_TRUE(offer->activeInHierarchy()) << name << " is still offered";
    const engine::Rect at = ShownRect(*offer);
    EXPECT_TRUE(engine::testing::Inside(at, engine::testing::kScreen)) << name << " at " << at;
    EXPECT_FALSE(engine::testing::Overlap(at, seen))
        << name << " at " << at << ", the car at " << seen;
  }
}

INSTANTIATE_TEST_SUITE_P(Lanes, StartOffersTest,
                         ::testing::Values(LaneCase{"Middle", {}},
                                           LaneCase{"Left", {Swipe::SwipeDirection::Left}},
                                           LaneCase{"Right", {Swipe::SwipeDirection::Right}}),
                         [](const ::testing::TestParamInfo<LaneCase>& each) {
                           return std::string(each.param.name);
                         });

// ---- glider meter ----

TEST_F(HeadsUpRunTest, SixteenTapsFillTheMeterThatStaysFullUntilThePlayerRunsAgain) {
  Play();
  GameData::GliderPower = 0.0f;
  manager->ShowGliderDisplay();
  // Starting from zero, sixteen taps must reach 1.0, so a tap is worth a sixteenth or more on
  // average.
  for (int i = 0; i < 16; ++i)
    manager->TapGlider(PlayerState::OnHill);
  EXPECT_FLOAT_EQ(GameData::GliderPower, 1.0f);
  manager->UpdateGliderDisplay(PlayerState::OnHill, 0.0f);
  EXPECT_TRUE(Shown(hud->MaxBoostText));
  EXPECT_EQ(TextOf(hud->GliderBarLabel), "TAP TO GET MORE GLIDE!");
  manager->UpdateGliderDisplay(PlayerState::OnHill, 0.0f);
  EXPECT_FLOAT_EQ(GameData::GliderPower, 1.0f) << "a full meter does not drain";
  // Once the player runs again the meter goes back to zero, whatever was tapped on the hill or in
  // flight.
  manager->TapGlider(PlayerState::Flying);
  manager->UpdateGliderDisplay(PlayerState::Running, 0.0f);
  EXPECT_FLOAT_EQ(GameData::GliderPower, 0.0f);
  // Hiding the meter also closes it to taps: the power stays at zero even in the state where
  // tapping counts.
  manager->HideGliderMeter();
  manager->TapGlider(PlayerState::OnHill);
  EXPECT_FLOAT_EQ(GameData::GliderPower, 0.0f) << "no taps on a hidden meter";
}

TEST_F(HeadsUpRunTest, AFlightSinksTheFlameOverItsGlideSeconds) {
  Play();
  manager->ShowGliderDisplay();
  GameData::GliderLevel = 2;
  GameData::BaseGlider = 5.0f;
  GameData::GliderPower = 0.5f;
  manager->UpdateGliderDisplay(PlayerState::OnHill, 0.0f);
  const float length = PlayerData::GliderLengths[2];
  // On the hill the glide seconds are worked out ahead: the length for the glider's level times
  // the power, plus the base. At a power of 0.5 that is half the length plus five.
  EXPECT_NEAR(hud->timeTick, length * GameData::GliderPower + 5.0f, 1e-3f);
  // Both values are kept before the flight begins, as the height and the seconds the flame sinks
  // from.
  const float top = hud->currentGliderBarY;
  const float flight = hud->timeTick;
  // With half of the flight's seconds left the bar stands at half its height, and the flame
  // follows it, measured up from initGliderY.
  manager->UpdateGliderDisplay(PlayerState::Flying, flight * 0.5f);
  EXPECT_NEAR(hud->gliderBarY, top * 0.5f, 1e-3f);
  EXPECT_NEAR(hud->FireEffect.Get()->transform().localPosition().y, hud->initGliderY + top * 0.5f,
              1e-3f);
  manager->UpdateGliderDisplay(PlayerState::Flying, 0.0f);
  EXPECT_NEAR(hud->gliderBarY, 0.0f, 1e-4f);
  // A flight captured with no glide seconds leaves the flame at the bottom, not lost.
  hud->timeTick = 0.0f;
  // Three seconds left out of a total of zero has no finite share, so the bar must be set to the
  // bottom instead.
  manager->UpdateGliderDisplay(PlayerState::Flying, 3.0f);
  EXPECT_EQ(hud->gliderBarY, 0.0f);
}

// ---- prompts and captions ----

TEST_F(HeadsUpRunTest, TheTiltPromptShowsLargeOnceARunThenShrinksAfterThreeSeconds) {
  Play();
  // A player who has not glided yet gets the large prompt in the centre; one who has gets the
  // small one at the side.
  PlayerData::SetGlided(false);
  manager->ShowTiltGlider();
  ASSERT_TRUE(Shown(hud->TiltGliderCenter));
  EXPECT_FALSE(Shown(hud->TiltGliderSide));
  manager->HiderTiltGlider();
  manager->ShowTiltGlider();
  // Three seconds of showing, then half a second for the prompt to shrink to nothing.
  StepFrames(60 * 3 + 30);
  EXPECT_NEAR(hud->TiltGliderCenter.Get()->transform().localScale().x, 0.0f, 1e-3f);
  // A further call in the same run finds startedShowGlide still set, so the large prompt is not
  // started over.
  manager->ShowTiltGlider();
  EXPECT_TRUE(hud->startedShowGlide) << "once a run";
  PlayerData::SetGlided(true);
  manager->HiderTiltGlider();
  manager->ShowTiltGlider();
  EXPECT_TRUE(Shown(hud->TiltGliderSide));
  EXPECT_FALSE(Shown(hud->TiltGliderCenter));
}

struct CaptionCase {
  // The tile's name alone picks the caption and the hint.
  std::string tile;
  const char* text;
  const char* hint;  // the hint shown, or empty
};

std::ostream& operator<<(std::ostream& out, const CaptionCase& c) {
  return out << c.tile;
}

class CaptionTest : public HeadsUpRunTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, ATutorialTileNamesItsCaption) {
  const CaptionCase& c = GetParam();
  Play();
  // A cell made for the test, with a tile that has nothing but its name filled in, stands in for
  // the track under the player.
  auto cell = std::make_shared<stCell>(engine::Vector3{}, enCellDir::North, enCellType::Run);
  cell->TileDefinition = std::make_shared<TWTile>();
  cell->TileDefinition->Name = c.tile;
  GameData::PlayerCurrentCell = cell;
  GameData::GameState = GameState::Pause;  // keep the run off the stand-in cell
  StepFrames(1);
  // Only the start of the name decides: "City Swipe Left" ends like a tutorial tile but must show
  // no caption.
  const bool isTutorial = c.tile.starts_with("Tutorial");
  EXPECT_EQ(Shown(hud->tutorial), isTutorial);
  if (!isTutorial)
    return;
  EXPECT_EQ(TextOf(hud->tutorialText), c.text);
  // The hint's name from the case is matched against the five parts, so the one named must be on
  // and the others off. An empty hint matches none, which demands that all five are off.
  const std::pair<const char*, const engine::Handle<engine::GameObject>*> hints[] = {
      {"left", &hud->TutorialLeftArrow},
      {"right", &hud->TutorialRightArrow},
      {"up", &hud->TutorialUpArrow},
      {"down", &hud->TutorialDownArrow},
      {"tap", &hud->FingerTap}};
  for (const auto& [name, part] : hints)
    EXPECT_EQ(part->Get()->activeSelf(), std::string(name) == c.hint) << name;
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, CaptionTest,
    ::testing::Values(CaptionCase{"Tutorial Introduction", "Bike Time!", ""},
                      CaptionCase{"Tutorial Swipe Left", "Swipe Left!", "left"},
                      CaptionCase{"Tutorial Jumping", "Swipe Up To Jump!", "up"},
                      CaptionCase{"Tutorial Jumping 2", "Swipe Up To Grind!", "up"},
                      CaptionCase{"Tutorial Sliding 2", "Swipe Down To Slide!", "down"},
                      CaptionCase{"Tutorial DoubleTap", "Double Tap For A Hover!", "tap"},
                      CaptionCase{"Tutorial Grind", "", ""},
                      CaptionCase{"Tutorial Something", "Totally Rad!", ""},
                      CaptionCase{"City Swipe Left", "", ""}),
    [](const ::testing::TestParamInfo<CaptionCase>& each) {
      // Tile names contain spaces, which a test name may not: "Tutorial Jumping 2" becomes
      // "TutorialJumping2".
      std::string name = each.param.tile;
      std::erase(name, ' ');
      return name;
    });

// ---- the pause menu's daily texts ----

TEST(PauseMenuTimeLeft, CountsDownToLocalMidnightInTwoDigitFields) {
  // From 21:54:51 it is 5 minutes and 9 seconds to 22:00 and two hours more to midnight, with
  // zeros put in front of single digits.
  EXPECT_EQ(MenuPause::TimeLeftText(engine::DateTime(2026, 12, 27, 21, 54, 51)), "02:05:09");
  EXPECT_EQ(MenuPause::TimeLeftText(engine::DateTime(2026, 12, 27, 23, 59, 59)), "00:00:01");
  EXPECT_EQ(MenuPause::TimeLeftText(engine::DateTime(2026, 12, 27, 0, 0, 0)), "00:00:00")
      << "a whole day at midnight shows as its hours field";
}

TEST_F(HeadsUpRunTest, TheDayPrizeShowsItsAmountWithItsCurrency) {
  // No days completed gives the first prize, in coins, and four days give five gems. The count of
  // 99 checks that a long streak stays on that gem prize.
  for (const auto& [days, text, gem] :
       {std::tuple{0, "WIN 200", false}, std::tuple{4, "WIN 5", true},
        std::tuple{99, "WIN 5", true}}) {
    // Being static, the number can be read by a lambda without captures, and it is still there if
    // DaysCompleted is called after the loop.
    static int shownDays;
    shownDays = days;
    DailyWordShown::DaysCompleted = [] { return shownDays; };
    pause->Show();
    EXPECT_EQ(TextOf(pause->PrizeText), text) << days;
    EXPECT_EQ(pause->PrizeGem.Get()->activeSelf(), gem) << days;
    EXPECT_EQ(pause->PrizeCoin.Get()->activeSelf(), !gem) << days;
  }
}

}  // namespace
