/*
 * Checks the scene-free helpers: sorted enum lists, easing and clamping, seeded coin flips, time
 * text and URL repair. Enums take part by specialising EnumValues, and the two here cover both
 * accepted shapes, a plain array of values and a table of named entries. Random draws come from
 * one shared generator, so the test that uses it sets the seed first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/utility/Generic.h"
#include "foundation/utility/TWMaths.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"

// The negative value is there for the sort: read as unsigned, -1 becomes the largest number, so
// Left comes after Middle and Right.
enum class Lane : int { Left = -1, Middle = 0, Right = 1 };
// First and Again share the value 1, so the list holds that value twice: 1, 1, 2, 200.
enum class Slot : std::uint8_t { Second = 2, First = 1, Spare = 200, Again = 1 };

template <>
struct TWUtils::EnumValues<Lane> {
  // Listed out of order, so that a result in the right order can only come from sorting.
  static constexpr std::array kValues{Lane::Right, Lane::Left, Lane::Middle};
};

// The shape of the game's name tables: entries with a value and a name.
template <>
struct TWUtils::EnumValues<Slot> {
  struct Entry {
    Slot value;
    const char* name;
  };
  static constexpr std::array<Entry, 4> kEntries{{{Slot::Second, "Second"},
                                                  {Slot::First, "First"},
                                                  {Slot::Spare, "Spare"},
                                                  {Slot::Again, "Again"}}};
};

namespace TWUtils {
namespace {

TEST(GenericTest, EnumValuesComeInUnsignedOrderWithRepeatsKept) {
  EXPECT_EQ(Generic::GetEnumValues<Lane>(),
            (std::vector<Lane>{Lane::Middle, Lane::Right, Lane::Left}));
  EXPECT_EQ(Generic::GetEnumValues<Slot>(),
            (std::vector<Slot>{Slot::First, Slot::First, Slot::Second, Slot::Spare}));
  // Each call is a list of its own.
  auto values = Generic::GetEnumValues<Lane>();
  values.clear();
  EXPECT_EQ(Generic::GetEnumValues<Lane>().size(), 3u);
  // A type without an EnumValues specialisation does not satisfy the concept.
  static_assert(!ListedEnum<int>);
  engine::ConsoleCapture console;
  Generic::PrintObject(Lane::Left);
  EXPECT_TRUE(console.Entries().empty());
}

TEST(TWMathsTest, EasingAndClamps) {
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(1.0f), 1.0f);
  // Input is not clamped: at 2 the curve gives 8 * (24 - 30 + 10) = 32, far above 1.
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(2.0f), 32.0f * (24.0f - 30.0f + 10.0f) / 4.0f);
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(10.0f, 20.0f, 0.5f), 15.0f);
  const float twice = TWMaths::SmootherStep(TWMaths::SmootherStep(0.25f));
  // The last argument is how many times the curve is applied, each pass feeding the next; 0 still
  // applies it once.
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(0.0f, 1.0f, 0.25f, 2), twice);
  EXPECT_FLOAT_EQ(TWMaths::SmootherStep(0.0f, 1.0f, 0.25f, 0), TWMaths::SmootherStep(0.25f));
  EXPECT_FLOAT_EQ(TWMaths::PowerClamp(1.5f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(TWMaths::PowerClamp(0.5f, 2.0f), 0.25f);
  EXPECT_FLOAT_EQ(TWMaths::PowerClampMinus1(0.5f, 2.0f), 0.75f);
  // The base is clamped before the power is taken: -3 becomes 0, and 1 - 0 = 1. Clamping after
  // squaring would turn 9 into 1 and give 0 instead.
  EXPECT_FLOAT_EQ(TWMaths::PowerClampMinus1(-3.0f, 2.0f), 1.0f);
  struct V {
    int x, y;
  };
  const V v = TWMaths::Abs(V{-2, 3});
  EXPECT_EQ(v.x, 2);
  EXPECT_EQ(v.y, 3);
}

TEST(TWMathsTest, CoinFlipFollowsTheSeed) {
  // With a fixed seed the number of heads is the same on every run, so the 400 to 600 bounds
  // cannot fail by chance.
  engine::Random::InitState(7);
  std::vector<bool> first;
  int heads = 0;
  for (int i = 0; i < 1000; ++i) {
    first.push_back(TWMaths::RandomFiftyFifty());
    heads += first.back();
  }
  EXPECT_GT(heads, 400);
  EXPECT_LT(heads, 600);
  // Seeding again with the same number must replay the whole sequence, flip by flip.
  engine::Random::InitState(7);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(TWMaths::RandomFiftyFifty(), first[static_cast<std::size_t>(i)]);
}

TEST(GenericTest, SecondsToTimeFormat) {
  // Hours wrap after a day: 90000 s is 25 h and shows as 01h. Seconds are rounded to thousandths
  // and then cut: 59.9996 becomes 60.000 and carries into the minute, while 59.9994 becomes 59.999
  // and shows 59.
  const struct {
    double seconds;
    const char* expected;
  } cases[] = {
      {3725, "01h02m05s"},    {90000, "01h00m00s"}, {59.9996, "00h01m00s"},
      {59.9994, "00h00m59s"}, {0, "00h00m00s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Generic::SecondsToTimeFormat(c.seconds), c.expected) << c.seconds;
}

TEST(GenericTest, FixURL) {
  // Only a backslash directly before a slash is dropped; the one before "b" stays.
  EXPECT_EQ(Generic::FixURL(R"(https:\/\/example.org\/a\b)"), R"(https://example.org/a\b)");
  EXPECT_EQ(Generic::Platform(), 0);
}

}  // namespace
}  // namespace TWUtils
