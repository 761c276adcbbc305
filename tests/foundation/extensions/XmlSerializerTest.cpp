/*
 * Saves structs to XML files in a temporary folder and reads them back, checking the value, the
 * exact text and the failures. Each struct lists its members in XmlMembers, and the serializer
 * drives that list with a visitor in both directions. Writing follows the order of the list, while
 * reading goes by element name. Bad content gives an empty result and a console line, whereas a
 * path that cannot be written throws.
 */
#include "foundation/extensions/XmlSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/files/Files.h"
#include "tests/platform/text/CommaDecimalLocale.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::ConsoleCapture;
using engine::Files;
using engine::LogType;

// The 16-bit underlying type and the negative value make the round trip cover enums that are
// neither int-sized nor counted up from zero.
enum class Medal : std::int16_t { None = 0, Bronze = 1, Gold = -3 };

struct Lap {
  float Seconds = 0;
  bool Clean = false;
  // Self can be deduced as const or non-const, so one member list serves both saving a const value
  // and filling a fresh one.
  template <class Self, class Visit>
  static void XmlMembers(Self& self, Visit& visit) {
    visit("Seconds", self.Seconds);
    visit("Clean", self.Clean);
  }
  bool operator==(const Lap&) const = default;
};

// Holds one member of each supported kind: text, integers of several widths, both floating types,
// a bool, an enum, a nested struct, and lists down to a list of lists.
struct RaceRecord {
  std::string Driver;
  int Points = 0;
  std::int64_t Distance = 0;
  std::uint8_t Lane = 0;
  double Ratio = 0;
  float Best = 0;
  bool Finished = false;
  Medal Award = Medal::None;
  Lap Fastest;
  std::vector<int> Checkpoints;
  std::vector<std::string> Notes;
  std::vector<Lap> Laps;
  std::vector<std::vector<int>> Grid;
  template <class Self, class Visit>
  static void XmlMembers(Self& self, Visit& visit) {
    visit("Driver", self.Driver);
    visit("Points", self.Points);
    visit("Distance", self.Distance);
    visit("Lane", self.Lane);
    visit("Ratio", self.Ratio);
    visit("Best", self.Best);
    visit("Finished", self.Finished);
    visit("Award", self.Award);
    visit("Fastest", self.Fastest);
    visit("Checkpoints", self.Checkpoints);
    visit("Notes", self.Notes);
    visit("Laps", self.Laps);
    visit("Grid", self.Grid);
  }
  bool operator==(const RaceRecord&) const = default;
};

struct Settings {
  // Takes the place of the type name as the root element.
  static constexpr std::string_view XmlRoot = "GameSettings";
  std::string Language = "en";
  int Volume = 7;
  template <class Self, class Visit>
  static void XmlMembers(Self& self, Visit& visit) {
    visit("Language", self.Language);
    visit("Volume", self.Volume);
  }
};

class XmlSerializerTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  // The size is passed along with the pointer, so the bytes reach the file exactly as given. An
  // ASSERT may only be used in a function returning void, and it leaves this helper, not the
  // calling test.
  void WriteText(const std::string& name, const std::string& text) {
    ASSERT_TRUE(Files::WriteBytes(
        Path(name), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
  }
  engine::testing::TempFolder folder_;
};

TEST_F(XmlSerializerTest, EveryKindOfMemberReadsBackExactlyUnderAnyLocale) {
  RaceRecord record;
  // Mixes a two-byte UTF-8 letter, characters that are markup in XML, a carriage return and
  // trailing spaces. XML readers turn a raw carriage return into a line feed, so it survives only
  // as a character reference.
  record.Driver = "Zo\xC3\xAB <\"fast\" & 'loose'>\r\n  end ";
  record.Points = -42;
  record.Distance = std::numeric_limits<std::int64_t>::max();
  record.Lane = 255;
  // One third and 0.1f have no exact short decimal form, so they come back equal only if enough
  // digits are written.
  record.Ratio = 1.0 / 3.0;
  record.Best = 0.1f;
  record.Finished = true;
  record.Award = Medal::Gold;
  record.Fastest = {61.25f, true};
  record.Checkpoints = {3, -1, 0};
  // The sequence "]]>" may not stand literally in XML text, and the empty and padded strings would
  // be lost if items were trimmed or dropped.
  record.Notes = {"", "  spaced  ", "a]]>b"};
  record.Laps = {{70.5f, false}, {1e-7f, true}};
  // The empty middle row must keep an element of its own, or the grid would return with two rows.
  record.Grid = {{1, 2}, {}, {3}};

  // From here on a locale-dependent formatter would write 61.25 as "61,25".
  engine::testing::CommaDecimalLocale comma;
  ASSERT_TRUE(XmlSerializer::Serialize(record, Path("race.xml")));
  const auto back = XmlSerializer::Deserialize<RaceRecord>(Path("race.xml"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, record);

  // Numbers that are not numbers survive too.
  record.Ratio = std::numeric_limits<double>::infinity();
  record.Best = std::numeric_limits<float>::quiet_NaN();
  ASSERT_TRUE(XmlSerializer::Serialize(record, Path("race.xml")));
  const auto odd = XmlSerializer::Deserialize<RaceRecord>(Path("race.xml"));
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->Ratio, record.Ratio);
  // NaN is unequal even to itself, so the struct comparison used above cannot serve here.
  EXPECT_TRUE(std::isnan(odd->Best));
}

TEST_F(XmlSerializerTest, TheFileIsPlainIndentedXmlNamedAfterTheType) {
  Lap lap{2.5f, true};
  ASSERT_TRUE(XmlSerializer::Serialize(lap, Path("lap.xml")));
  EXPECT_EQ(Files::ReadText(Path("lap.xml")),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<Lap>\n"
            "  <Seconds>2.5</Seconds>\n"
            "  <Clean>true</Clean>\n"
            "</Lap>\n");

  RaceRecord record;
  record.Driver = "a<b&c>\r";
  record.Checkpoints = {7};
  record.Notes = {"x"};
  record.Grid = {{1}};
  ASSERT_TRUE(XmlSerializer::Serialize(record, Path("race.xml")));
  const std::string text = *Files::ReadText(Path("race.xml"));
  // Only fragments are compared. Items are named after their type, so a row of the grid becomes
  // ArrayOfInt, and an empty list collapses to a single self-closing tag.
  for (const char* piece :
       {"<RaceRecord>\n", "  <Driver>a&lt;b&amp;c&gt;&#xD;</Driver>\n",
        "  <Checkpoints>\n    <int>7</int>\n  </Checkpoints>\n", "    <string>x</string>\n",
        "  <Laps />\n", "  <Grid>\n    <ArrayOfInt>\n      <int>1</int>\n    </ArrayOfInt>\n",
        "  <Fastest>\n    <Seconds>0</Seconds>\n"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece;

  Settings settings;
  ASSERT_TRUE(XmlSerializer::Serialize(settings, Path("settings.xml")));
  EXPECT_NE(Files::ReadText(Path("settings.xml"))->find("<GameSettings>"), std::string::npos);
}

TEST_F(XmlSerializerTest, ReadingTakesMembersByNameAndKeepsDefaultsForMissingOnes) {
  // The byte order mark, the comment, the namespace declaration and the nested unknown element
  // must all be passed over. Blanks and a plus sign around the number are accepted.
  WriteText("settings.xml",
            "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- saved by hand -->\n"
            "<GameSettings xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
            "  <Unknown><Deep>1</Deep></Unknown>\n"
            "  <Volume> +3 </Volume>\n"
            "</GameSettings>\n");
  const auto settings = XmlSerializer::Deserialize<Settings>(Path("settings.xml"));
  ASSERT_TRUE(settings);
  EXPECT_EQ(settings->Volume, 3);
  EXPECT_EQ(settings->Language, "en");

  // The elements stand in the reverse of the member order, "1" counts as true, and 1E2 reads as
  // 100.
  WriteText("lap.xml", "<Lap><Clean>1</Clean><Seconds>1E2</Seconds></Lap>");
  const auto lap = XmlSerializer::Deserialize<Lap>(Path("lap.xml"));
  ASSERT_TRUE(lap);
  EXPECT_EQ(*lap, (Lap{100.0f, true}));

  // CDATA content is taken literally and joined with the character references after it. In the
  // list, an element of another name is skipped, while an empty string element still adds an item.
  WriteText("race.xml",
            "<RaceRecord><Driver><![CDATA[<raw> & ]]>&#x1F3C1;&#65;</Driver>"
            "<Notes><string>a</string><other>skipped</other><string /></Notes></RaceRecord>");
  const auto race = XmlSerializer::Deserialize<RaceRecord>(Path("race.xml"));
  ASSERT_TRUE(race);
  // The literal is split because a hex escape swallows all hex digits that follow it, and A is
  // one.
  EXPECT_EQ(race->Driver,
            "<raw> & \xF0\x9F\x8F\x81"
            "A");
  EXPECT_EQ(race->Notes, (std::vector<std::string>{"a", ""}));
}

TEST_F(XmlSerializerTest, FilesThatHoldNoSuchValueGiveNone) {
  std::string deep;
  // The loop runs kMaxDepth + 1 times, so the nesting passes the limit before the text ends.
  for (int i = 0; i <= XmlDocument::kMaxDepth; ++i)
    deep += "<Fastest>";
  // Syntax errors and well-formed documents with unusable values must end alike. Lane, for
  // instance, is an 8-bit unsigned member, so 256 is the first value that no longer fits.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"another type", "<Lap><Seconds>1</Seconds></Lap>"},
      {"not XML", "Points=3"},
      {"empty", ""},
      {"cut short", "<RaceRecord><Points>3</Points>"},
      {"mismatched tags", "<RaceRecord><Points>3</Lane></RaceRecord>"},
      {"two roots", "<RaceRecord /><RaceRecord />"},
      {"text after the root", "<RaceRecord /> and more"},
      {"entity definitions",
       "<!DOCTYPE RaceRecord [<!ENTITY big \"xxxxxxxx\">]><RaceRecord><Driver>&big;</Driver>"
       "</RaceRecord>"},
      {"a declaration inside the root", "<RaceRecord><!DOCTYPE x></RaceRecord>"},
      {"an unknown entity", "<RaceRecord><Driver>&nbsp;</Driver></RaceRecord>"},
      {"a forbidden character reference", "<RaceRecord><Driver>&#1;</Driver></RaceRecord>"},
      {"bytes that are not UTF-8", "<RaceRecord><Driver>\xC3</Driver></RaceRecord>"},
      {"letters in a number", "<RaceRecord><Points>12abc</Points></RaceRecord>"},
      {"a number too big for its member", "<RaceRecord><Lane>256</Lane></RaceRecord>"},
      {"a fraction in a whole number", "<RaceRecord><Points>1.5</Points></RaceRecord>"},
      {"an empty number", "<RaceRecord><Best /></RaceRecord>"},
      {"infinity spelled the C way", "<RaceRecord><Ratio>inf</Ratio></RaceRecord>"},
      {"a boolean that is neither", "<RaceRecord><Finished>yes</Finished></RaceRecord>"},
      {"nesting without end", "<RaceRecord>" + deep},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteText("race.xml", c.text);
    // A new capture for each case keeps an earlier warning from satisfying the check below.
    ConsoleCapture console;
    EXPECT_FALSE(XmlSerializer::Deserialize<RaceRecord>(Path("race.xml")));
    EXPECT_TRUE(console.Contains(LogType::Warning, "XmlSerializer:/ Deserialize"));
  }
}

TEST_F(XmlSerializerTest, AMissingFileGivesNoneAndIsNotCreatedWhileSavingCreatesIt) {
  EXPECT_FALSE(XmlSerializer::Deserialize<Lap>(Path("missing.xml")));
  EXPECT_FALSE(Files::FileExists(Path("missing.xml")));

  RaceRecord longer;
  // Had the short value merely overwritten the start of the long one, the leftover tail would
  // follow the root element and the file would no longer parse.
  longer.Driver = std::string(500, 'x');
  ASSERT_TRUE(XmlSerializer::Serialize(longer, Path("missing.xml")));
  ASSERT_TRUE(XmlSerializer::Serialize(Lap{1, false}, Path("missing.xml")));
  // The shorter value replaced the longer one entirely.
  EXPECT_EQ(XmlSerializer::Deserialize<Lap>(Path("missing.xml")), (Lap{1, false}));

  EXPECT_THROW(XmlSerializer::Serialize(Lap{}, Path("no/such/folder/lap.xml")), XmlFileError);
}

TEST_F(XmlSerializerTest, AValueXmlCannotCarryFailsLoudlyAndTheFileKeepsItsLastValue) {
  RaceRecord saved;
  saved.Points = 5;
  ASSERT_TRUE(XmlSerializer::Serialize(saved, Path("race.xml")));
  // A control character that XML 1.0 forbids, a three-byte UTF-8 sequence missing its last byte,
  // and an embedded zero. The last needs an explicit length, since the constructor would otherwise
  // stop at the zero.
  for (const std::string& bad :
       {std::string("bell\x07"), std::string("half \xE2\x82"), std::string("a\0b", 3)}) {
    RaceRecord record;
    record.Driver = bad;
    ConsoleCapture console;
    EXPECT_FALSE(XmlSerializer::Serialize(record, Path("race.xml")));
    EXPECT_TRUE(console.Contains(LogType::Error, "XmlSerializer:/ Serialize"));
  }
  // The old value is still readable, so a bad value has to be detected before the existing file is
  // touched.
  const auto kept = XmlSerializer::Deserialize<RaceRecord>(Path("race.xml"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Points, 5);
}

}  // namespace
