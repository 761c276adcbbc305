// The level document reader: well-formed JSON in, every scalar kept as its own text,
// and the size and shape limits that keep a hostile document from costing much.
#include "run/track/leveldata/LevelJson.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/track/leveldata/LevelDataError.h"
#include "run/track/leveldata/LevelFields.h"

namespace {

struct ValueCase {
  std::string json;                 // the value of key "k"
  std::optional<std::string> text;  // what "k" reads as; nullopt: the document is refused
};

void PrintTo(const ValueCase& c, std::ostream* os) {
  *os << c.json;
}

class LevelDocumentValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(LevelDocumentValues, KeepTheirTextOrRefuseTheDocument) {
  const auto& c = GetParam();
  const std::string text = "{\"k\":" + c.json + "}";
  if (!c.text) {
    EXPECT_THROW(ParseLevelDocument(text), LevelDataError);
    return;
  }
  const LevelDocument doc = ParseLevelDocument(text);
  const LevelValue* value = doc.Find("k");
  ASSERT_NE(value, nullptr);
  ASSERT_TRUE(value->IsText());
  EXPECT_EQ(value->Text(), *c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Json, LevelDocumentValues,
    ::testing::Values(
        // Bare numbers are their characters, whatever value they stand for.
        ValueCase{"-0", "-0"}, ValueCase{"0", "0"}, ValueCase{"-0.0", "-0.0"},
        ValueCase{"1.50", "1.50"}, ValueCase{"1E+2", "1E+2"}, ValueCase{"1e400", "1e400"},
        ValueCase{"-1e400", "-1e400"}, ValueCase{"1e-400", "1e-400"},
        ValueCase{"123456789012345678901234567890", "123456789012345678901234567890"},
        ValueCase{"true", "true"}, ValueCase{"null", "null"}, ValueCase{"\"-0\"", "-0"},
        // Strings: escapes decoded, UTF-8 kept.
        ValueCase{R"("a\"b\\c\/d")", "a\"b\\c/d"}, ValueCase{R"("\n\t\r\b\f")", "\n\t\r\b\f"},
        ValueCase{R"("\u00e9\u20AC")", "\xC3\xA9\xE2\x82\xAC"},
        ValueCase{R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        ValueCase{R"("\u0000")", std::string("\0", 1)},
        ValueCase{"\"\xC3\xA9\xF4\x8F\xBF\xBF\"", "\xC3\xA9\xF4\x8F\xBF\xBF"},
        ValueCase{" \t\r\n\"x\" ", "x"},
        // Plain runs before, between and after escapes and UTF-8, at every length the
        // copy treats apart (under 4, under 8, up to 16, longer).
        ValueCase{R"("abc\ndefgh\u00e9ijklmnopqrstuvwxyz0123")",
                  "abc\ndefgh\xC3\xA9ijklmnopqrstuvwxyz0123"},
        ValueCase{"\"ab\xC3\xA9"
                  "cdefghijklmnopq\\\\\"",
                  "ab\xC3\xA9"
                  "cdefghijklmnopq\\"},
        ValueCase{R"("a")", "a"}, ValueCase{R"("abcde")", "abcde"},
        ValueCase{R"("abcdefghijklmno")", "abcdefghijklmno"},
        ValueCase{R"("abcdefghijklmnopq")", "abcdefghijklmnopq"},
        // Not JSON numbers.
        ValueCase{"01", {}}, ValueCase{"1.", {}}, ValueCase{".5", {}}, ValueCase{"+1", {}},
        ValueCase{"-", {}}, ValueCase{"1e", {}}, ValueCase{"1e+", {}}, ValueCase{"0x10", {}},
        ValueCase{"NaN", {}}, ValueCase{"Infinity", {}}, ValueCase{"-Infinity", {}},
        ValueCase{"tru", {}}, ValueCase{"nul", {}}, ValueCase{"True", {}}, ValueCase{"", {}},
        // Not JSON strings.
        ValueCase{"\"a\x01\"", {}}, ValueCase{"\"a\nb\"", {}},
        // The same past a run of eight and more plain characters.
        ValueCase{"\"abcdefghijk\x01\"", {}}, ValueCase{"\"abcdefghijklmnop\tq\"", {}},
        ValueCase{"\"abcdefghijklmnop\x80\"", {}}, ValueCase{R"("\q")", {}},
        ValueCase{R"("\u12")", {}}, ValueCase{R"("\u12g4")", {}}, ValueCase{R"("\ud800")", {}},
        ValueCase{R"("\udc00")", {}}, ValueCase{R"("\ud800\u0041")", {}},
        ValueCase{"\"unclosed", {}}, ValueCase{"'x'", {}},
        // Not UTF-8: an overlong form, a surrogate, beyond U+10FFFF, cut short, stray.
        ValueCase{"\"\xC0\xAF\"", {}}, ValueCase{"\"\xE0\x80\xAF\"", {}},
        ValueCase{"\"\xED\xA0\x80\"", {}}, ValueCase{"\"\xF4\x90\x80\x80\"", {}},
        ValueCase{"\"\xE2\x82\"", {}}, ValueCase{"\"\x80\"", {}}, ValueCase{"\"\xFF\"", {}}),
    [](const ::testing::TestParamInfo<ValueCase>& param) {
      // The case's number, then its letters and digits: the texts are mostly symbols.
      std::string name = std::to_string(param.index) + "_";
      for (const char c : param.param.json) {
        if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < 24) {
          name += c;
        }
      }
      return name;
    });

// What is wrong with a refused document, and the byte it is placed at, as the caller
// logs it.
struct FaultCase {
  std::string json;
  std::string message;
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.json;
}

class LevelDocumentFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevelDocumentFaults, AreNamedAndPlaced) {
  try {
    ParseLevelDocument(GetParam().json);
    ADD_FAILURE() << "the document was read";
  } catch (const LevelDataError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

std::string At(int byte, const std::string& what) {
  return "not well-formed JSON at byte " + std::to_string(byte) + " (" + what + ")";
}

INSTANTIATE_TEST_SUITE_P(
    Json, LevelDocumentFaults,
    ::testing::Values(
        FaultCase{"", At(0, "the document is empty")},
        FaultCase{"\xEF\xBB\xBF \n", At(5, "the document is empty")},
        FaultCase{"[1]", "the document is not a JSON object"},
        FaultCase{R"({"a":1} x)", At(8, "text after the end of the document")},
        FaultCase{R"({"a" 1})", At(5, "':' expected after a key")},
        FaultCase{R"({a:1})", At(1, "a key must be a string")},
        FaultCase{R"({"a":1,})", At(7, "a key must be a string")},
        FaultCase{R"({"a":[1 2]})", At(8, "',' or ']' expected")},
        FaultCase{R"({"a":1 "b":2})", At(7, "',' or '}' expected")},
        FaultCase{R"({"a":[1,]})", At(8, "not a JSON value")},
        FaultCase{R"({"a":[1)", At(7, "',' or ']' expected")},
        // A literal or a number is placed at its first character, whatever breaks it.
        FaultCase{R"({"a":tru})", At(5, "not a JSON value")},
        FaultCase{R"({"a":-})", At(5, "not a JSON value")},
        FaultCase{R"({"a":12.})", At(5, "digits expected after '.'")},
        FaultCase{R"({"a":1e+})", At(5, "digits expected in the exponent")},
        FaultCase{R"({"a":01})", At(6, "',' or '}' expected")},
        // In a string, at the character that breaks it; a bad hex digit just after itself.
        FaultCase{R"({"a":"x)", At(7, "a string without its closing quote")},
        FaultCase{"{\"a\":\"abcdefghijklmnopqrstuvwxyz\x01\"}",
                  At(32, "a control character inside a string")},
        FaultCase{R"({"a":"x\q"})", At(8, "an unknown escape")},
        FaultCase{R"({"a":"\)", At(7, "an unknown escape")},
        FaultCase{R"({"a":"\u12g4"})", At(11, "four hex digits expected after \\u")},
        FaultCase{R"({"a":"\u12)", At(8, "four hex digits expected after \\u")},
        FaultCase{R"({"a":"\udc00"})", At(12, "a lone low surrogate")},
        FaultCase{R"({"a":"\ud800x"})", At(12, "a high surrogate without its low half")},
        FaultCase{R"({"a":"\ud800\u0041"})", At(18, "a high surrogate without its low half")},
        FaultCase{"{\"a\":\"ab\xC0\xAF\"}", At(8, "text that is not UTF-8")},
        FaultCase{"{\"a\":\"\\n\xE2\x82\"}", At(8, "text that is not UTF-8")},
        FaultCase{"{\"a\":" + std::string(LevelValue::kMaxDepth, '[') +
                      std::string(LevelValue::kMaxDepth, ']') + "}",
                  "nesting deeper than 32 levels"}));

// Escaped strings are decoded where they stand in the document's copy of the text: the
// values beside them, and the document once its text is gone, keep what they read.
TEST(LevelDocumentShape, DecodedStringsLeaveTheirNeighboursAndOutliveTheText) {
  auto text = std::make_unique<std::string>(
      R"({"a\u0062":"x\ny\u00e9z","n":-1.5,"s":["\"\"","plain","\ud83d\ude00!"],)"
      R"("long":"abcdefghijklmnopqrstuvwxyz\tabcdefghijklmnopqrstuvwxyz"})");
  const LevelDocument doc = ParseLevelDocument(*text);
  text.reset();
  ASSERT_NE(doc.Find("ab"), nullptr);
  EXPECT_EQ(doc.Find("ab")->Text(), "x\ny\xC3\xA9z");
  EXPECT_EQ(doc.Find("n")->Text(), "-1.5");
  const auto items = doc.Find("s")->Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].Text(), "\"\"");
  EXPECT_EQ(items[1].Text(), "plain");
  EXPECT_EQ(items[2].Text(), "\xF0\x9F\x98\x80!");
  EXPECT_EQ(doc.Find("long")->Text(), "abcdefghijklmnopqrstuvwxyz\tabcdefghijklmnopqrstuvwxyz");
}

TEST(LevelDocumentShape, ContainersAndTheirSeparators) {
  const LevelDocument doc = ParseLevelDocument(
      "\xEF\xBB\xBF { \"a\" : [ 1 , [ ] , { } , \"\" ] , \"o\" : { \"x\" : -0 } }");
  const LevelValue* a = doc.Find("a");
  ASSERT_TRUE(a != nullptr && a->IsArray());
  ASSERT_EQ(a->Items().size(), 4u);
  EXPECT_EQ(a->Items()[0].Text(), "1");
  EXPECT_TRUE(a->Items()[1].IsArray() && a->Items()[1].Items().empty());
  EXPECT_TRUE(a->Items()[2].IsObject() && a->Items()[2].Find("x") == nullptr);
  EXPECT_TRUE(a->Items()[3].IsEmptyText());
  EXPECT_EQ(doc.Find("o")->Find("x")->Text(), "-0");
  EXPECT_EQ(a->Find("x"), nullptr);  // an array has no keys
  EXPECT_TRUE(doc.Find("o")->Items().empty());

  for (const char* bad : {R"({"a":1,})", R"({"a":[1,]})", R"({"a" 1})", R"({a:1})",
                          R"({"a":[1 2]})", R"({"a":1 "b":2})", R"({"a":[1})", R"({"a":{"b":1])",
                          "\xEF\xBB{}", "{}\xEF\xBB\xBF", "{},{}"}) {
    EXPECT_THROW(ParseLevelDocument(bad), LevelDataError) << bad;
  }
}

// Only a key that is read can fail: the text of any other is never looked at.
TEST(LevelDocumentShape, NumbersBeyondRangeFailOnlyWhereTheyAreRead) {
  const LevelDocument doc = ParseLevelDocument(R"({"Version":1e999,"speed":1e400,"n":-0})");
  EXPECT_EQ(LevelFields::RequiredScalar(doc, "Version"), "1e999");
  EXPECT_THROW(LevelFields::StrictNumber(LevelFields::RequiredScalar(doc, "speed"), "speed"),
               LevelDataError);
  EXPECT_EQ(LevelFields::LenientNumber(LevelFields::RequiredScalar(doc, "speed")), 0.0f);
  const float negativeZero = LevelFields::StrictNumber(LevelFields::RequiredScalar(doc, "n"), "n");
  EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
}

TEST(LevelDocumentSize, TheCapIsCheckedBeforeAnyOfTheTextIsRead) {
  const std::size_t cap = LevelValue::kMaxDocumentBytes;
  // At the cap a document loads; one byte more is refused for its size alone, even
  // though it is not JSON from its first byte.
  std::string atCap = "{\"k\":\"" + std::string(cap - 8, 'x') + "\"}";
  ASSERT_EQ(atCap.size(), cap);
  EXPECT_EQ(ParseLevelDocument(atCap).Find("k")->Text().size(), cap - 8);

  const std::string over(cap + 1, '!');
  try {
    ParseLevelDocument(over);
    ADD_FAILURE() << "an oversized document was read";
  } catch (const LevelDataError& error) {
    EXPECT_NE(std::string(error.what()).find(std::to_string(cap + 1) + " bytes"), std::string::npos)
        << error.what();
  }
}

}  // namespace
