// The value rules of level documents: how each kind of value reads, whatever the
// process's locale, and what the document tree keeps.
#include "run/track/leveldata/LevelFields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "run/track/leveldata/LevelJson.h"
#include "shared/enums/CellEnums.h"
#include "tests/platform/text/CommaDecimalLocale.h"

namespace {

using namespace LevelFields;

// One text and the result expected from the three float readers, so that the strict and lenient
// rules are held to the same table.
struct NumberCase {
  std::string text;
  std::optional<float> strict;  // nullopt: the strict rule refuses it (and lenient gives 0)
};

// Too small and too large are treated differently: 1e-60 underflows to 0 and is accepted, while
// 3.5e38, just above the largest float, is refused like 1e400. A comma is refused both as decimal
// mark and beside a dot. The -0 row can't tell the sign of the zero, as -0.0f equals 0.0f.
const std::vector<NumberCase> kNumbers = {
    {"2.5", 2.5f},
    {"-2.25", -2.25f},
    {"+3", 3.0f},
    {"1000", 1000.0f},
    {"1e3", 1000.0f},
    {"2.5E-1", 0.25f},
    {".5", 0.5f},
    {"5.", 5.0f},
    {" 7 ", 7.0f},
    {"-0", -0.0f},
    {"1e-60", 0.0f},
    {"1,5", std::nullopt},
    {"1.000,5", std::nullopt},
    {"1 000", std::nullopt},
    {"1e400", std::nullopt},
    {"-1e39", std::nullopt},
    {"3.5e38", std::nullopt},
    {"NaN", std::nullopt},
    {"nan", std::nullopt},
    {"Infinity", std::nullopt},
    {"inf", std::nullopt},
    {"0x10", std::nullopt},
    {"e5", std::nullopt},
    {"1e", std::nullopt},
    {".", std::nullopt},
    {"-", std::nullopt},
    {"1.2.3", std::nullopt},
    {"abc", std::nullopt},
    {"++1", std::nullopt},
    {"", std::nullopt},
};

// Shared by the two tests below, so the same table must hold under the default locale and under a
// comma-decimal one.
void CheckNumbers() {
  for (const auto& c : kNumbers) {
    // No row expects 123, so a parse that reports success without storing a value fails the
    // comparison.
    float value = 123.0f;
    EXPECT_EQ(TryParseFloat(c.text, value), c.strict.has_value()) << '"' << c.text << '"';
    if (c.strict) {
      EXPECT_EQ(value, *c.strict) << '"' << c.text << '"';
      EXPECT_EQ(StrictNumber(c.text, "speed"), *c.strict);
      EXPECT_EQ(LenientNumber(c.text), *c.strict);
    } else {
      EXPECT_THROW(StrictNumber(c.text, "speed"), LevelDataError) << '"' << c.text << '"';
      EXPECT_EQ(LenientNumber(c.text), 0.0f) << '"' << c.text << '"';
    }
  }
}

TEST(LevelNumbers, StrictAndLenientReadTheInvariantForm) {
  CheckNumbers();
}

// A device set to a comma-decimal language must still read the shipped '.' data.
TEST(LevelNumbers, ReadAloneUnderACommaDecimalLocale) {
  // A named object, so the locale stays in force until the test ends; a temporary would be gone
  // before the checks ran.
  engine::testing::CommaDecimalLocale comma;
  CheckNumbers();
  // Here commas separate the pieces while dots mark decimals. A reader that followed the locale
  // would stop at the dot in 1.50.
  EXPECT_EQ(Vector("0.00,1.50,-2.25", "location"), (engine::Vector3{0.0f, 1.5f, -2.25f}));
  EXPECT_EQ(Integer("1000", "MinCoins"), 1000);
}

TEST(LevelNumbers, IntegersAreSignAndDigitsOnly) {
  // An empty optional marks a refusal. 6.0 and 1e2 are whole numbers in value but still refused,
  // because the form counts. The two long values lie one step outside the range of a 32-bit int on
  // either side.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"6", 6},    {"-3", -3},         {"+10", 10},         {" 4 ", 4}, {"6.0", {}}, {"1e2", {}},
      {"six", {}}, {"2147483648", {}}, {"-2147483649", {}}, {"", {}},   {"+-1", {}},
  };
  for (const auto& [text, expected] : cases) {
    if (expected) {
      EXPECT_EQ(Integer(text, "MinCoins"), *expected) << '"' << text << '"';
    } else {
      EXPECT_THROW(Integer(text, "MinCoins"), LevelDataError) << '"' << text << '"';
    }
  }
}

TEST(LevelBooleans, StrictRefusesWhatLenientTakesAsTrue) {
  struct Case {
    std::optional<std::string> text;  // nullopt: the key is absent
    std::optional<bool> strict;       // nullopt: strict refuses
    bool lenient;
  };
  // In these rows lenient gives false only for an absent key or for the word false in any letter
  // case; every other text counts as true, even 0.
  const std::vector<Case> cases = {
      {"True", true, true},
      {"false", false, false},
      {"FALSE", false, false},
      {"tRuE", true, true},
      {"fAlSe", false, false},
      {" true ", true, true},
      {"yes", {}, true},
      {"0", {}, true},
      // Strict ignores blanks around; lenient takes the text exactly, so this is just
      // some other non-empty text.
      {" false ", false, true},
      {"\tFALSE", false, true},
      {"1", {}, true},
      {"Falsey", {}, true},
      {std::nullopt, {}, false},
  };
  for (const auto& c : cases) {
    const std::string shown = c.text.value_or("<absent>");
    // The strict reader takes a text, so the absent row exercises only the lenient one.
    if (c.text) {
      if (c.strict) {
        EXPECT_EQ(StrictBool(*c.text, "FromCenter"), *c.strict) << shown;
      } else {
        EXPECT_THROW(StrictBool(*c.text, "FromCenter"), LevelDataError) << shown;
      }
    }
    // The view borrows the characters of `c.text`, which outlives it here, and an absent key stays
    // distinct from a text.
    const std::optional<std::string_view> view =
        c.text ? std::optional<std::string_view>(*c.text) : std::nullopt;
    EXPECT_EQ(LenientFlag(view), c.lenient) << shown;
  }
}

TEST(LevelVectors, ThreePiecesAreReadAndFurtherOnesIgnored) {
  // Only the first three pieces are parsed, so a bad or empty fourth does no harm, but an empty
  // one among the first three is refused: "1,2,3," passes and "1,2," does not. Vectors written
  // with decimal commas are therefore not caught: "1,5,2,5,3,5" reads as 1, 5, 2.
  const std::vector<std::pair<std::string, std::optional<engine::Vector3>>> cases = {
      {"0.00,1.50,-2.25", engine::Vector3{0.0f, 1.5f, -2.25f}},
      {"1,2,3,4", engine::Vector3{1.0f, 2.0f, 3.0f}},
      {"1,2,3,not a number", engine::Vector3{1.0f, 2.0f, 3.0f}},
      {"1, 2, 3", engine::Vector3{1.0f, 2.0f, 3.0f}},
      {"1,2", std::nullopt},
      {"1,2,", std::nullopt},
      {"1,,3", std::nullopt},
      {"1;2;3", std::nullopt},
      {"a,b,c", std::nullopt},
      {"1,2,1e400", std::nullopt},
      {"1,5,2,5,3,5", engine::Vector3{1.0f, 5.0f, 2.0f}},
      {"1,2,3,", engine::Vector3{1.0f, 2.0f, 3.0f}},
      {",2,3", std::nullopt},
      {"", std::nullopt},
      {",,", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    if (expected) {
      EXPECT_EQ(Vector(text, "location"), *expected) << '"' << text << '"';
    } else {
      EXPECT_THROW(Vector(text, "location"), LevelDataError) << '"' << text << '"';
    }
  }
}

TEST(LevelEnumerations, ExactNamesOrDeclaredValues) {
  EXPECT_EQ(Enumeration<enCellType>("Hill_Down", "Type"), enCellType::Hill_Down);
  // Digits are matched against the declared values, so 2 gives the same enumerator as its name,
  // while 29 and -1 belong to none and are refused rather than cast.
  EXPECT_EQ(Enumeration<enCellType>("2", "Type"), enCellType::Hill_Down);
  EXPECT_THROW(Enumeration<enCellType>("hill_down", "Type"), LevelDataError);
  EXPECT_THROW(Enumeration<enCellType>("29", "Type"), LevelDataError);
  EXPECT_THROW(Enumeration<enCellType>("-1", "Type"), LevelDataError);
}

TEST(LevelDocument, QuotedAndBareScalarsReadAlikeAndTheLastDuplicateCounts) {
  // The keys g and h appear twice. The later h is an empty text that replaces a whole object, so
  // nothing of the first value may survive.
  const LevelDocument doc = ParseLevelDocument(
      R"({"a":2.5,"b":"2.5","c":1000,"d":true,"e":null,"f":1.50,"g":"x","g":"y","h":{"k":1},)"
      R"("h":"", "big":123456789012345678901234567890})");
  EXPECT_EQ(StrictNumber(RequiredScalar(doc, "a"), "a"), 2.5f);
  EXPECT_EQ(StrictNumber(RequiredScalar(doc, "b"), "b"), 2.5f);
  EXPECT_EQ(RequiredScalar(doc, "a"), RequiredScalar(doc, "b"));
  EXPECT_EQ(RequiredScalar(doc, "c"), "1000");
  EXPECT_TRUE(StrictBool(RequiredScalar(doc, "d"), "d"));
  // A bare null is kept as the text "null", so the key counts as present, unlike one holding an
  // empty text.
  EXPECT_EQ(RequiredScalar(doc, "e"), "null");
  EXPECT_EQ(RequiredScalar(doc, "f"), "1.50");  // a bare number keeps its own characters
  EXPECT_EQ(RequiredScalar(doc, "g"), "y");
  EXPECT_FALSE(Scalar(doc, "h").has_value());  // replaced by the empty text: absent
  EXPECT_EQ(Integer(RequiredScalar(doc, "c"), "c"), 1000);
  // The long number parses as part of the document because its characters are kept; the refusal
  // comes only when it is read as an integer.
  EXPECT_THROW(Integer(RequiredScalar(doc, "big"), "big"), LevelDataError);
  EXPECT_FALSE(Scalar(doc, "missing").has_value());
}

TEST(LevelDocument, EmptyTextsAreAbsentInArraysAndKeys) {
  const LevelDocument doc = ParseLevelDocument(
      R"({"v":["1,2,3","","4,5,6"],"none":"","obj":{},"arr":[],"txt":"x","nested":[[1]]})");
  // The empty text in the middle is dropped rather than read as a vector, leaving two of three.
  EXPECT_EQ(Vectors(doc, "v").size(), 2u);
  EXPECT_TRUE(Vectors(doc, "none").empty());
  EXPECT_TRUE(Vectors(doc, "absent").empty());
  EXPECT_TRUE(Elements(doc, "arr").empty());
  // The elements are the array's own nodes with the empty texts stepped over, counted
  // alike from either end and between.
  const LevelDocument mixed = ParseLevelDocument(R"({"a":["",{"x":1},"","y",""],"e":["",""]})");
  const auto elements = Elements(mixed, "a");
  ASSERT_EQ(elements.size(), 2u);
  // Walking the range must give as many elements as `size()` reports, since the two could skip
  // empty texts differently.
  std::vector<const LevelValue*> seen(elements.begin(), elements.end());
  ASSERT_EQ(seen.size(), 2u);
  // Comparing addresses shows that the node is not a copy, so the document must outlive the
  // pointers. Index 1, because an empty text sits at 0.
  EXPECT_EQ(seen[0], &mixed.Find("a")->Items()[1]);
  EXPECT_EQ(seen[1]->Text(), "y");
  EXPECT_TRUE(Elements(mixed, "e").empty());
  EXPECT_EQ(Elements(mixed, "e").size(), 0u);
  // Only an empty text stands for a missing array; other text, or an object, is a mistake in the
  // data and throws.
  EXPECT_THROW(Elements(doc, "txt"), LevelDataError);
  EXPECT_THROW(Elements(doc, "obj"), LevelDataError);
  EXPECT_THROW(Vectors(doc, "nested"), LevelDataError);
  EXPECT_THROW(Scalar(doc, "obj"), LevelDataError);
  EXPECT_THROW(RequiredScalar(doc, "none"), LevelDataError);
}

TEST(LevelDocument, RefusesWhatIsNotAnObjectOrBreaksTheLimits) {
  // The enclosing object counts as a level too, so this many arrays inside it go one past the
  // limit.
  const std::string deep =
      std::string(LevelValue::kMaxDepth, '[') + std::string(LevelValue::kMaxDepth, ']');
  std::string wide = R"({"a":[)";
  // Running up to and including the limit writes one element too many, the smallest count that
  // must be refused.
  for (std::size_t i = 0; i <= LevelValue::kMaxArrayLength; ++i) {
    wide += i == 0 ? "1" : ",1";
  }
  wide += "]}";
  std::string manyKeys = "{";
  for (std::size_t i = 0; i <= LevelValue::kMaxObjectMembers; ++i) {
    // Each key is different, so the count passes the limit even if duplicates were merged.
    manyKeys += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
  }
  manyKeys += "}";
  // Besides the limits, these cover a root that is not an object, a missing brace, text after the
  // end and a byte that is not valid UTF-8.
  const std::vector<std::string> bad = {
      "",
      "[]",
      "\"text\"",
      "12",
      "{\"a\":1",
      "{\"a\":1}}",
      "{\"a\":1} trailing",
      "{\"a\":\"\xff\"}",
      "{\"a\":" + deep + "}",
      wide,
      manyKeys,
  };
  for (const auto& text : bad) {
    // Only the start of the text is shown, as the oversized documents would swamp the output.
    EXPECT_THROW(ParseLevelDocument(text), LevelDataError) << text.substr(0, 40);
  }
  // One array fewer, which with the object lands exactly on the limit and so fixes the boundary
  // from the accepted side.
  const std::string justDeepEnough = "{\"a\":" + std::string(LevelValue::kMaxDepth - 1, '[') +
                                     std::string(LevelValue::kMaxDepth - 1, ']') + "}";
  EXPECT_NO_THROW(ParseLevelDocument(justDeepEnough));
}

}  // namespace
