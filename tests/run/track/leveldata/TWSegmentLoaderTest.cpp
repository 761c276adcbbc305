// Reading segments: which lists a location fills, what drops a segment, what fails the
// load (and that a failed load publishes nothing), shared records and test runs.
#include "run/track/leveldata/TWSegmentLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/io/TWFile.h"
#include "shared/seams/editor/RETestFlags.h"
#include "tests/run/track/leveldata/LevelFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace level_fixture;
using Lists = KDSegmentManager::SegmentList;

// The published arrays by the short names used in the tables below.
const std::map<std::string, Lists*>& Published() {
  // std::map orders its entries by key, so walking this table gives the labels alphabetically and
  // not in the order written here: Boost, City, FromCity and so on. The expected strings below
  // rely on it, for example "Boost:S Glider:S". The values point at the manager's own lists, so
  // the table shows whatever the latest load published.
  static const std::map<std::string, Lists*> lists = {
      {"City", &KDSegmentManager::CitySegments},
      {"Park", &KDSegmentManager::ParkSegments},
      {"Glider", &KDSegmentManager::GliderSegments},
      {"Glider2", &KDSegmentManager::GliderSegments2},
      {"Boost", &KDSegmentManager::BoostSegments},
      {"FromCity", &KDSegmentManager::FromCityTransitionSegments},
      {"FromPark", &KDSegmentManager::FromParkTransitionSegments},
      {"MegaRamp", &KDSegmentManager::MegaRampSegments},
      {"Tutorial", &KDSegmentManager::TutorialSegments},
  };
  return lists;
}

// "List:name,name List:name" over the non-empty arrays, in the table's order.
std::string Contents() {
  std::string text;
  for (const auto& [label, list] : Published()) {
    // Skipping empty lists makes "" mean that no list holds anything, which the location cases and
    // the empty document test compare against.
    if (list->empty()) {
      continue;
    }
    // A space goes before each label but the first, and a comma before each name but the first.
    // With S1 and S2 in City and S1 in Park the result is "City:S1,S2 Park:S1".
    text += (text.empty() ? "" : " ") + label + ":";
    for (std::size_t i = 0; i < list->size(); ++i) {
      text += (i == 0 ? "" : ",") + (*list)[i]->Name;
    }
  }
  return text;
}

class SegmentLoading : public LoaderTest {
 protected:
  // Tiles go in before any segment because a segment naming an unknown tile fails its load. A
  // failed ASSERT here makes GoogleTest skip the test body, so no test runs on a half-prepared
  // fixture.
  void SetUp() override {
    LoaderTest::SetUp();
    ASSERT_TRUE(LoadTiles(PlainTiles()));
  }
};

struct LocationCase {
  std::string location;
  std::string expected;  // Contents() after loading one segment "S" there
};

// GoogleTest finds this by argument-dependent lookup and prints the location in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const LocationCase& c, std::ostream* os) {
  *os << '"' << c.location << '"';
}

class SegmentLocations : public SegmentLoading,
                         public ::testing::WithParamInterface<LocationCase> {};

// The whole of Contents() is compared, so a segment that also lands in a list it does not belong
// to fails the case as surely as one that is missing.
TEST_P(SegmentLocations, FileTheSegmentIntoItsLists) {
  ASSERT_TRUE(LoadSegments(SegmentsDocument(Segment("S", GetParam().location, R"("A")"))));
  EXPECT_EQ(Contents(), GetParam().expected);
  EXPECT_FALSE(KDSegmentManager::HasSortedLists);
}

// A location may be a name or a number in text: "1" files like City and "10" like GliderStart. The
// numbers "12", "-1" and "2147483647" still load, but their segment reaches no list. That differs
// from an unknown name such as "city", which fails the load.
INSTANTIATE_TEST_SUITE_P(
    All, SegmentLocations,
    ::testing::Values(LocationCase{"", "City:S Park:S"}, LocationCase{"Anywhere", "City:S Park:S"},
                      LocationCase{"City", "City:S"}, LocationCase{"Park", "Park:S"},
                      LocationCase{"Glider", "Glider:S"}, LocationCase{"Glider2", "Glider2:S"},
                      LocationCase{"Boost", "Boost:S"},
                      LocationCase{"GliderOrBoost", "Boost:S Glider:S"},
                      LocationCase{"TransitionFromCity", "FromCity:S"},
                      LocationCase{"TransitionFromPark", "FromPark:S"},
                      LocationCase{"TransitionGeneric", "FromCity:S FromPark:S"},
                      LocationCase{"GliderStart", "MegaRamp:S"},
                      LocationCase{"Tutorial", "Tutorial:S"}, LocationCase{"1", "City:S"},
                      LocationCase{"10", "MegaRamp:S"}, LocationCase{"12", ""},
                      LocationCase{"-1", ""}, LocationCase{"2147483647", ""}));

TEST_F(SegmentLoading, ASegmentInTwoListsIsOneRecordAndTilesAreShared) {
  ASSERT_TRUE(LoadSegments(SegmentsDocument(Segment("S1", "Anywhere", R"("A","","B")") + "," +
                                            Segment("S2", "City", R"("B")"))));
  ASSERT_EQ(KDSegmentManager::ParkSegments.size(), 1u);
  // These refer to elements of the published list, so they hold only until the next load replaces
  // it.
  const auto& s1 = KDSegmentManager::CitySegments.at(0);
  const auto& s2 = KDSegmentManager::CitySegments.at(1);
  // Comparing the pointers shows that both lists hold the same record, so a change made through
  // one list is seen through the other.
  EXPECT_EQ(s1, KDSegmentManager::ParkSegments[0]);
  ASSERT_EQ(s1->Definitions.size(), 2u);  // the empty name is skipped
  EXPECT_EQ(s1->Definitions[0], tiles->dict.at("A"));
  // "B" is the third name of S1 but its second definition, since the empty name takes up no place.
  EXPECT_EQ(s1->Definitions[1], s2->Definitions.at(0));
  // Written through S1 and read back through S2: the segments refer to the loader's tile records
  // and hold no copies of them.
  s1->Definitions[1]->Segment = "S1";
  EXPECT_EQ(s2->Definitions[0]->Segment, "S1");
  EXPECT_TRUE(s1->CanUseSegment);
}

// One number is bare and two are quoted; both forms must give the same kind of value. The
// comparisons are exact, so 0.55 has to arrive as the very float the literal 0.55f stands for.
TEST_F(SegmentLoading, ReadsSpawnRangeAndLockTime) {
  ASSERT_TRUE(LoadSegments(SegmentsDocument(
      Segment("S", "City", R"("A")",
              R"(,"MinSpawnDistance":0.55,"MaxSpawnDistance":"0.7","TimeUntilNextAllowed":"5")"))));
  const auto& segment = *KDSegmentManager::CitySegments.at(0);
  EXPECT_EQ(segment.MinSpawnDistance, 0.55f);
  EXPECT_EQ(segment.MaxSpawnDistance, 0.7f);
  EXPECT_EQ(segment.TimeUntilNextAllowed, 5.0f);
  EXPECT_TRUE(segment.Definitions.size() == 1 && segment.Name == "S");
}

TEST_F(SegmentLoading, EditorDevDropsOnlyOnReadableTrueText) {
  // Each pair holds the JSON value of EditorDev and whether the segment stays. Quoted text other
  // than "False" or "" drops it, which is why " false " with its spaces does too.
  const std::vector<std::pair<std::string, bool>> cases = {
      {R"("True")", false},
      {R"("yes")", false},
      {R"("TRUE")", false},
      {R"("False")", true},
      {R"("")", true},
      {R"(["True"])", true},  // unreadable: counts as false
      {R"(true)", false},
      {R"(" false ")", false},  // not the text false: some other text, so
                                // true
      {R"(-0)", false},
  };
  // Every accepted load replaces the lists, so the count is 1 or 0 for each case and does not add
  // up over the loop.
  for (const auto& [value, kept] : cases) {
    ASSERT_TRUE(
        LoadSegments(SegmentsDocument(Segment("S", "City", R"("A")", R"(,"EditorDev":)" + value))));
    EXPECT_EQ(KDSegmentManager::CitySegments.size(), kept ? 1u : 0u) << value;
  }
  // A dropped segment is not read further, so its faults do not count.
  EXPECT_TRUE(LoadSegments(SegmentsDocument(
      Segment("S", "nowhere", R"("missing")", R"(,"EditorDev":"True","MinSpawnDistance":"")"))));
}

// A bad segment anywhere in the document publishes nothing: the arrays from before stay.
TEST_F(SegmentLoading, AFailedLoadLeavesThePublishedArraysAlone) {
  // "Old" goes to Anywhere, so two lists have something to lose: the text kept for comparison is
  // "City:Old Park:Old".
  ASSERT_TRUE(LoadSegments(SegmentsDocument(Segment("Old", "Anywhere", R"("A")"))));
  // A successful load leaves this flag false, so it is raised by hand to show that a failed load
  // does not touch it either.
  KDSegmentManager::HasSortedLists = true;
  const std::string before = Contents();
  const std::vector<std::string> bad = {
      Segment("S", "City", R"("a")"),  // tile names are case-sensitive
      Segment("S", "City", R"("A","Z")"),
      Segment("S", "city", R"("A")"),
      Segment("S", "City", R"("A")", R"(,"MinSpawnDistance":"")"),
      Segment("S", "City", R"("A")", R"(,"MaxSpawnDistance":"far")"),
      Segment("S", "City", R"("A")", R"(,"TimeUntilNextAllowed":"1e99")"),
      Segment("S", "City", R"({"Name":"A"})"),
      R"("not a segment")",
  };
  for (const auto& segment : bad) {
    // Cleared for each case, so that the message checked below comes from this load and not from
    // the one before.
    error.clear();
    // The good segment stands first on purpose: a loader that published while reading would
    // already have put "Good" into City. Segments are counted from 1 in the message, so the bad
    // one is "segment 2: ".
    EXPECT_FALSE(LoadSegments(SegmentsDocument(Segment("Good", "City", R"("B")") + "," + segment)))
        << segment;
    EXPECT_EQ(Contents(), before) << segment;
    EXPECT_TRUE(KDSegmentManager::HasSortedLists);
    EXPECT_NE(error.find("segment 2: "), std::string::npos) << error;
  }
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);  // the caller hears of it, not the log
  EXPECT_FALSE(LoadSegments("{"));
  EXPECT_EQ(Contents(), before);
}

TEST_F(SegmentLoading, EmptyOrMissingPartsGiveEmptyResults) {
  // A segment without tiles is accepted and filed with no definitions.
  ASSERT_TRUE(LoadSegments(SegmentsDocument(Segment("S", "City", ""))));
  EXPECT_TRUE(KDSegmentManager::CitySegments.at(0)->Definitions.empty());
  ASSERT_TRUE(LoadSegments(R"({"Version":1,"Level":"default"})"));
  EXPECT_EQ(Contents(), "");  // a document without segments publishes empty lists
  // The distances and the lock time are written out here, so what this document tests is the
  // missing name, which reads as the empty text.
  ASSERT_TRUE(LoadSegments(SegmentsDocument(R"({"location":"City","Tiles":["A"],)"
                                            R"("MinSpawnDistance":"0","MaxSpawnDistance":"0",)"
                                            R"("TimeUntilNextAllowed":"0"})")));
  EXPECT_EQ(KDSegmentManager::CitySegments.at(0)->Name, "");
}

TEST_F(SegmentLoading, TooManyTilesInOneSegmentFailTheLoad) {
  std::string names;
  // The loop runs up to and including the limit, so it writes one name more than is allowed.
  // Repeating "A" is enough, since repeated names count towards the limit.
  for (std::size_t i = 0; i <= TWSegmentLoader::kMaxTilesPerSegment; ++i) {
    names += i == 0 ? R"("A")" : R"(,"A")";
  }
  EXPECT_FALSE(LoadSegments(SegmentsDocument(Segment("Long", "City", names))));
  // The first four characters are the leading "A" with its two quotes and the comma, which leaves
  // exactly kMaxTilesPerSegment names.
  names.erase(0, 4);  // one fewer is fine
  EXPECT_TRUE(LoadSegments(SegmentsDocument(Segment("Long", "City", names))));
}

using SegmentLoaderPresence = engine::testing::EngineFixture;

TEST_F(SegmentLoaderPresence, WithoutLoadersNothingChanges) {
  LoadEmptyScene();
  engine::ConsoleCapture console;
  // With no loader in the scene, Load returns false and does not throw, unlike a text that cannot
  // be found.
  EXPECT_FALSE(TWSegmentLoader::Load("ServerData_segments"));
  engine::testing::ScopedComponent<TWSegmentLoader> segments;
  // No tile loader: a segment naming a tile cannot resolve, one naming none can.
  EXPECT_FALSE(Accepts(*segments, SegmentsDocument(Segment("S", "City", R"("A")"))));
  EXPECT_TRUE(Accepts(*segments, SegmentsDocument(Segment("S", "City", ""))));
  EXPECT_EQ(KDSegmentManager::CitySegments.size(), 1u);
}

// Marked segments of a test run, as the editor leaves them in its working file.
std::string TestRunSegments(bool markCity) {
  // Any1 and Trans1 carry the mark in every document, City1 only on request. A test that wants
  // Any1 unmarked has to cut the mark out again.
  const std::string marked = R"(,"ShouldTest":"True")";
  return SegmentsDocument(
      Segment("City1", "City", R"("A")", markCity ? marked : "") + "," +
      Segment("City2", "City", R"("A")") + "," + Segment("Park1", "Park", R"("B")") + "," +
      Segment("Any1", "Anywhere", R"("B")", marked) + "," + Segment("Tut1", "Tutorial", R"("C")") +
      "," + Segment("Trans1", "TransitionGeneric", R"("C")", marked) + "," +
      Segment("Glide1", "GliderStart", R"("C")"));
}

TEST_F(SegmentLoading, TestRunsPlayTheMarkedSegmentsWhenAnyCanCarryARun) {
  struct Case {
    bool testing;
    bool markCity;
    bool markAny;
    std::string expected;
  };
  // What the same document gives when no segment is filtered out; Any1 stands last in City and
  // Park because segments keep the order of the document.
  const std::string normal =
      "City:City1,City2,Any1 FromCity:Trans1 FromPark:Trans1 MegaRamp:Glide1 "
      "Park:Park1,Any1 Tutorial:Tut1";
  // With City1, Any1 and Trans1 marked, City2, Park1, Tut1 and Glide1 drop out, so the MegaRamp
  // and Tutorial lists vanish from the text. One marked segment in City or Park is enough for the
  // filter to apply.
  const std::vector<Case> cases = {
      {false, true, true, normal},  // outside a test run the marks change nothing
      {true, true, true, "City:City1,Any1 FromCity:Trans1 FromPark:Trans1 Park:Any1"},
      {true, false, true, "City:Any1 FromCity:Trans1 FromPark:Trans1 Park:Any1"},
      // only a transition marked: it cannot carry a run, so the normal lists play
      {true, false, false, normal},
  };
  for (const auto& c : cases) {
    DazIvoz::RETestFlags::IsInTestingMode = c.testing;
    std::string document = TestRunSegments(c.markCity);
    if (!c.markAny) {
      const std::string mark = R"(,"ShouldTest":"True")";
      // The search starts at "Any1" so that the mark of City1, which stands earlier, is passed
      // over. The text must match the one in TestRunSegments: if it were not found, erase would
      // throw on the npos position.
      const auto at = document.find(mark, document.find("Any1"));
      document.erase(at, mark.size());
    }
    ASSERT_TRUE(LoadSegments(document));
    EXPECT_EQ(Contents(), c.expected) << c.testing << c.markCity << c.markAny;
  }
}

TEST_F(SegmentLoading, TestRunsReadTheEditorsWorkingFile) {
  DazIvoz::RETestFlags::IsInTestingMode = true;
  // In a test run the working file is needed, and its absence throws instead of returning false.
  EXPECT_THROW(TWSegmentLoader::Load("ServerData_segments"), LevelDataError);
  TWFile::WriteAllText("tempeditorfile_segments.json", TestRunSegments(true));
  EXPECT_TRUE(TWSegmentLoader::Load("ServerData_segments"));
  // City1 and Any1 are marked and City2 is not, so two segments prove both that the working file
  // was read and that the marks were applied.
  EXPECT_EQ(KDSegmentManager::CitySegments.size(), 2u);
}

}  // namespace
