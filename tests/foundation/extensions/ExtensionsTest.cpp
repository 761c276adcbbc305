/*
 * Exercises three helper families through their public calls: hex text to colours, seeded list
 * operations, and JSON arrays with and without a wrapper object. ConsoleCapture records what a
 * helper logs, so side effects are checked beside return values. The random draws come from one
 * shared generator, which the list test rewinds with InitState to compare sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "foundation/extensions/ColorExtension.h"
#include "foundation/extensions/FloatExtensions.h"
#include "foundation/extensions/IListExtension.h"
#include "foundation/extensions/JsonHelper.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"

namespace {

using engine::Color;
using engine::ConsoleCapture;
using engine::LogType;
using Extensions::Colors::ColorExtension;
using Extensions::Ilist::IListExtension;

// Each pair of digits is a byte divided by 255, so "80" gives 128 / 255.0f, and six digits leave
// alpha at 1. Lengths 7, 3 and 0 fall back to white with two log lines.
TEST(ColorExtensionTest, HexTable) {
  const struct {
    const char* text;
    Color expected;
    int consoleLines;
  } cases[] = {
      {"FF8000", {1, 128 / 255.0f, 0, 1}, 0},
      {"ff800080", {1, 128 / 255.0f, 0, 128 / 255.0f}, 0},
      {"000000", Color::Black(), 0},
      {"#FF8000", Color::White(), 2},
      {"FFF", Color::White(), 2},
      {"", Color::White(), 2},
  };
  for (const auto& c : cases) {
    ConsoleCapture console;
    EXPECT_EQ(ColorExtension::Hex(c.text), c.expected) << c.text;
    EXPECT_EQ(console.Count(LogType::Log), c.consoleLines) << c.text;
  }
  ConsoleCapture console;
  ColorExtension::Hex("#FF8000");
  EXPECT_TRUE(console.Contains("hex length: 7"));
  EXPECT_TRUE(console.Contains("hex % 2 == 1"));
  // Six characters that are not hex digits throw, while a wrong length only falls back to white.
  EXPECT_THROW(ColorExtension::Hex("GG0000"), TWExtensions::FormatException);
  Color variable = Color::White();
  ColorExtension::Hex(variable, "000000");
  EXPECT_EQ(variable, Color::Black());
  // Inverse keeps the alpha it was given unless a second argument replaces it.
  EXPECT_EQ(ColorExtension::Inverse(Color{0.25f, 0.5f, 1, 0.3f}), (Color{0.75f, 0.5f, 0, 0.3f}));
  EXPECT_EQ(ColorExtension::Inverse(Color{0, 0, 0, 1}, 0.5f), (Color{1, 1, 1, 0.5f}));
}

TEST(IListExtensionTest, ShuffleAndRandomFollowTheSeed) {
  std::vector<int> one = {7};
  std::vector<int> none;
  engine::Random::InitState(3);
  const float before = engine::Random::Value();
  // Rewinding to the same seed makes the next draw equal to before, provided that the two shuffles
  // in between consumed none.
  engine::Random::InitState(3);
  IListExtension::Shuffle(one);
  IListExtension::Shuffle(none);
  EXPECT_EQ(engine::Random::Value(), before) << "nothing was drawn";
  EXPECT_EQ(one, std::vector<int>{7});

  std::vector<int> list = {1, 2, 3, 4, 5, 6};
  IListExtension::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));

  std::set<int> seen;
  // With 200 draws from three items a missed one is practically impossible, so both ends of the
  // index range must be reachable.
  for (int i = 0; i < 200; ++i)
    seen.insert(IListExtension::GetRandom(std::vector<int>{10, 20, 30}));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  ConsoleCapture console;
  EXPECT_EQ(IListExtension::GetRandom(std::vector<int>{}), 0);
  EXPECT_EQ(console.Count(LogType::Error), 1);
  EXPECT_EQ(IListExtension::CreateArrayWithDefault(3, 2.5f),
            (std::vector<float>{2.5f, 2.5f, 2.5f}));
}

struct Slot {
  std::string name;
  int weight = 0;
  bool operator==(const Slot&) const = default;
};
// The macro generates the conversion functions that the JSON library finds by argument-dependent
// lookup, so it has to stand in the namespace of Slot.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Slot, name, weight)

TEST(JsonHelperTest, WrappedAndBareArrays) {
  const std::vector<Slot> slots = {{"a", 1}, {"b", 2}};
  const std::string wrapped = JsonHelper::ToJson(slots);
  EXPECT_EQ(wrapped, R"({"Items":[{"name":"a","weight":1},{"name":"b","weight":2}]})");
  EXPECT_EQ(JsonHelper::FromJson<Slot>(wrapped), slots);
  EXPECT_NE(JsonHelper::ToJson(slots, true).find('\n'), std::string::npos);
  EXPECT_EQ(JsonHelper::ToJsonBatch(slots), R"([{"name":"a","weight":1},{"name":"b","weight":2}])");
  EXPECT_EQ(JsonHelper::FromJsonBatch<Slot>(JsonHelper::ToJsonBatch(slots)), slots);
  EXPECT_TRUE(JsonHelper::FromJsonBatch<Slot>("[]").empty());
  EXPECT_EQ(JsonHelper::ToJsonBatch(std::vector<Slot>{}), "[]");
  // An object without Items reads as an empty list; only malformed text throws.
  EXPECT_TRUE(JsonHelper::FromJson<Slot>("{}").empty());
  EXPECT_THROW(JsonHelper::FromJson<Slot>("{oops"), nlohmann::json::exception);
}

}  // namespace
