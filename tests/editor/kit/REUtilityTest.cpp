// The editor's text forms and readers, which every level object is written and read in.
#include "editor/kit/REUtility.h"

#include <gtest/gtest.h>

#include <clocale>

#include "platform/core/StaticState.h"
#include "run/track/leveldata/LevelDataError.h"

namespace {

using DazIvoz::REUtility;
using JSONParsing = DazIvoz::REUtility::JSONParsing;

struct TwoDecimalCase {
  float value;
  const char* text;
};

class TwoDecimalsTest : public ::testing::TestWithParam<TwoDecimalCase> {
 protected:
  void SetUp() override { engine::StaticState::ResetAll(); }
};

TEST_P(TwoDecimalsTest, RoundsTiesToEvenAndNeverWritesMinusZero) {
  EXPECT_EQ(JSONParsing::TwoDecimals(GetParam().value), GetParam().text);
}

// 1.125 and 0.375 are exact in binary, so they are true ties: 1.12 and 0.38 both end in an even
// digit. -0.001 rounds to zero and has to lose its sign, just as -0.0 does.
INSTANTIATE_TEST_SUITE_P(
    Texts, TwoDecimalsTest,
    ::testing::Values(TwoDecimalCase{1.125f, "1.12"}, TwoDecimalCase{0.375f, "0.38"},
                      TwoDecimalCase{-3.257f, "-3.26"}, TwoDecimalCase{10.0f, "10.00"},
                      TwoDecimalCase{0.5f, "0.50"}, TwoDecimalCase{-0.001f, "0.00"},
                      TwoDecimalCase{-0.0f, "0.00"}, TwoDecimalCase{2.666667f, "2.67"}));

// The commas between pairs come from the caller, not from the helper. A lone float keeps its
// general form, 12.25, while a vector becomes one quoted text with two decimals per component.
TEST(REUtilityTest, PairFormsQuoteTextsAndBoolsButNotNumbers) {
  engine::StaticState::ResetAll();
  std::string json;
  JSONParsing::AppendKeyValueJSONPair(json, "a", "text");
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "b", 7);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "c", 12.25f);
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "d", engine::Vector3{10.0f, 0.5f, -2.0f});
  json += ',';
  JSONParsing::AppendKeyValueJSONPair(json, "e", true);
  EXPECT_EQ(json, R"("a":"text","b":7,"c":12.25,"d":"10.00,0.50,-2.00","e":"True")");
}

// With a decimal comma the vector would read 1,50,0,00,-3,26: six parts instead of three, as the
// comma also separates the components.
TEST(REUtilityTest, NumberTextsKeepThePointUnderACommaLocale) {
  engine::StaticState::ResetAll();
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
    GTEST_SKIP() << "no de_DE.UTF-8 locale";
  }
  const std::string vector = JSONParsing::Vec3ToJSON({1.5f, 0.0f, -3.257f});
  const std::string general = JSONParsing::GeneralNumber(12.5f);
  // The locale belongs to the whole process, so it is put back as soon as both texts are made.
  // Later tests would otherwise run with a decimal comma.
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(vector, "\"1.50,0.00,-3.26\"");
  EXPECT_EQ(general, "12.5");
}

TEST(REUtilityTest, SafeParseTakesTheDefaultOnlyWhenTheValueIsAbsent) {
  engine::StaticState::ResetAll();
  const LevelDocument node = ParseLevelDocument(
      R"({"flag":"FALSE","count":"-2","number":2.5,"vector":"1,2,3","empty":"","bad":"x"})");
  // The default is the opposite of the stored value, so false can only come from reading the text,
  // here in capitals.
  EXPECT_FALSE(JSONParsing::SafeParse(&node, "flag", true));
  EXPECT_TRUE(JSONParsing::SafeParse(&node, "missing", true));
  EXPECT_TRUE(JSONParsing::SafeParse(&node, "empty", true));
  EXPECT_TRUE(JSONParsing::SafeParse(nullptr, "flag", true));
  // Numbers are read from either form: the count is a quoted text, the next value a bare JSON
  // number.
  EXPECT_EQ(JSONParsing::SafeParse(&node, "count", 0), -2);
  EXPECT_FLOAT_EQ(JSONParsing::SafeParse(&node, "number", 0.0f), 2.5f);
  const engine::Vector3 v = JSONParsing::SafeParse(&node, "vector", engine::Vector3{});
  EXPECT_EQ(v, (engine::Vector3{1.0f, 2.0f, 3.0f}));
  // A present value the level format cannot read is an error, as it is in the run.
  EXPECT_THROW(JSONParsing::SafeParse(&node, "bad", 0.0f), LevelDataError);
  EXPECT_THROW(JSONParsing::SafeParse(&node, "bad", false), LevelDataError);
  // Two components are an error; the third is not filled in with zero.
  EXPECT_THROW(JSONParsing::JSONToVec3("1,2"), LevelDataError);
}

// Refused are the characters a quoted JSON text cannot hold unescaped. Apostrophes, slashes, dots
// and letters outside ASCII pass.
TEST(REUtilityTest, ItemNamesHoldNoQuoteBackslashOrControl) {
  engine::StaticState::ResetAll();
  for (const char* good : {"Bus Left", "../x", "'; drop table level; --", "Ünïcode"}) {
    EXPECT_TRUE(REUtility::IsValidItemName(good)) << good;
  }
  // The explicit length 5 keeps the zero byte inside the last text. Built from the bare literal it
  // would end at "nul", which is a valid name.
  for (const std::string& bad :
       {std::string(), std::string("a\"b"), std::string("a\\b"), std::string("line\nbreak"),
        std::string("tab\t"), std::string("nul\0x", 5)}) {
    EXPECT_FALSE(REUtility::IsValidItemName(bad)) << bad;
  }
}

TEST(REUtilityTest, VectorsCountAsTheSameWithinOneHundredThousandth) {
  engine::StaticState::ResetAll();
  engine::Vector3 field{1.0f, 2.0f, 3.0f};
  EXPECT_FALSE(REUtility::SetIfChanged(field, engine::Vector3{1.000005f, 2.0f, 3.0f}));
  // A change within the tolerance is not stored, so the next one is measured from 1.0 and not from
  // the value just offered.
  EXPECT_EQ(field.x, 1.0f);
  EXPECT_TRUE(REUtility::SetIfChanged(field, engine::Vector3{1.00002f, 2.0f, 3.0f}));
  EXPECT_EQ(field.x, 1.00002f);
}

}  // namespace
