// The enumerator names and values are part of the level format and of analytics, so
// the tables are frozen here against accidental edits.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/utility/Generic.h"
#include "shared/RunEnums.h"

namespace {

// One row of the frozen tables. The two functions hide the enumeration's type, so rows for
// different enumerations fit into one parameter list.
struct EnumCase {
  std::string enumName;
  std::function<std::string()> names;  // "name=value" of every member, in table order
  std::function<bool()> roundTrips;    // every member survives ToString then TryParse
  std::string expected;
};

// The test library finds this by argument lookup and uses it in failure messages. Without it the
// library would print the raw bytes of the struct.
void PrintTo(const EnumCase& c, std::ostream* os) {
  *os << c.enumName;
}

// Writes the table as one line, such as "Default=0 Once=1 Clamp=1". It keeps the table's order and
// lists names that share a value separately, so a reordered, renamed, added or removed member
// changes the text. An empty table gives an empty string.
template <NamedEnum E>
std::string Listing() {
  std::string text;
  for (const auto& entry : Members<E>()) {
    if (!text.empty()) {
      text += ' ';
    }
    text += std::string(entry.name) + "=" + std::to_string(static_cast<int>(entry.value));
  }
  return text;
}

// Checks both spellings of each member: its name from ToString and its value in decimal. Values
// are compared, not names, so a shared value passes: Clamp prints as "Once", which parses to 1 and
// equals Clamp.
template <NamedEnum E>
bool RoundTrips() {
  for (const auto& entry : Members<E>()) {
    // Both targets start at zero. For a member whose value is 0 the comparison alone would prove
    // nothing, so the result of TryParse is tested as well.
    E byName{};
    E byValue{};
    if (!TryParse(ToString(entry.value), byName) || byName != entry.value) {
      return false;
    }
    if (!TryParse(std::to_string(static_cast<int>(entry.value)), byValue) ||
        byValue != entry.value) {
      return false;
    }
  }
  return true;
}

// Stores the two template instances as functions without calling them; the tables are read only
// when the test runs.
template <NamedEnum E>
EnumCase Case(std::string name, std::string expected) {
  return {std::move(name), &Listing<E>, &RoundTrips<E>, std::move(expected)};
}

// Runs the same check once for each enumeration in the list below.
class RunEnumTables : public ::testing::TestWithParam<EnumCase> {};

TEST_P(RunEnumTables, NamesAndValuesAreFixedAndRoundTrip) {
  const auto& c = GetParam();
  // Comparing the whole text puts both lists in the failure message, so the changed member can be
  // seen there.
  EXPECT_EQ(c.names(), c.expected);
  EXPECT_TRUE(c.roundTrips());
}

// The expected texts are written out by hand rather than built from the tables, since a generated
// text would change along with them. Adding a member means adding it here in table position. The
// enumeration's name becomes part of the test name, so it must be unique. WrapMode is the
// irregular one: 1 appears twice, and 3 and 5 to 7 are not declared.
INSTANTIATE_TEST_SUITE_P(
    All, RunEnumTables,
    ::testing::Values(
        Case<GameState>("GameState",
                        "MainMenu=0 MenuStatistics=1 MenuOptions=2 MenuStore=3 "
                        "MenuCharacterSelect=4 MenuMoreCoins=5 Playing=6 Pause=7 Death=8"),
        Case<PlayerState>("PlayerState",
                          "Dead=0 Running=1 Flying=2 Halfpipe=3 OnHill=4 MegaRamp=5 "
                          "DeathRocket=6 BoostHelicopter=7 BoostHelicopterStart=8 Grinding=9"),
        Case<PlayerDeathReason>("PlayerDeathReason", "Obstacle=0 QuitToMainMenu=1"),
        Case<PowerUpType>("PowerUpType",
                          "CoinMultiplier=0 Magnet=1 ScoreMultiplier=2 DailyTaskLetter=3 "
                          "Random=4 MonthlyCollectable=5 MysteryBox=6 DoubleJump=7 Helmet=8 "
                          "ChristmasPresent=9"),
        Case<enCellType>(
            "enCellType",
            "StartTile=0 Run=1 Hill_Down=2 Mega_Ramp=3 Mega_Ramp_Start=4 Half_Pipe=5 "
            "Half_Pipe_End=6 AreaTransition=7 Small_Bridge=8 Tunnel_Start=9 Tunnel=10 Bridge=11 "
            "Bridge_Left_Lane=12 Bridge_Right_Lane=13 Bridge_Middle_Lane=14 Bridge_Two_Lane=15 "
            "Broken_Bridge=16 Broken_Bridge_Center=17 Broken_Bridge_Left=18 "
            "Broken_Bridge_Right=19 RoadBridge=20 Park_Gate=21 Park_Underpass_End=22 "
            "Underpass_Start=23 City_Underpass_End=24 Underpass_Tile=25 City_Bridge_Start=26 "
            "City_Bridge_End=27 TutorialEnd=28"),
        Case<enCellDir>("enCellDir",
                        "North=0 East=1 West=2 South=3 NorthSouth=4 EastWest=5 None=6"),
        Case<enCellTheme>("enCellTheme", "NewYork=0"),
        Case<enCellSubTheme>("enCellSubTheme", "Default=0 City=1 Park=2 Tutorial=3"),
        Case<CellSetType>("CellSetType",
                          "NONE=0 JUNCTION_LEFT=1 JUNCTION_RIGHT=2 JUNCTION_FORWARD=3"),
        Case<KDCellType>("KDCellType",
                         "STRAIGHT=0 BALCONY=1 DECLINE=2 OFFICE_START=3 OFFICE_INNER=4 "
                         "OFFICE_END=5"),
        Case<SegmentSpawnLoc>("SegmentSpawnLoc",
                              "Anywhere=0 City=1 Park=2 Glider=3 Glider2=4 Boost=5 "
                              "GliderOrBoost=6 TransitionFromCity=7 TransitionFromPark=8 "
                              "TransitionGeneric=9 GliderStart=10 Tutorial=11"),
        Case<KDObstacleType>(
            "KDObstacleType",
            "BUS=0 BUS_MINI=1 BENDY_BUS=2 BENDY_BUS_2=3 SAFE_BUS=4 BOLLARD=5 PIPE=6 "
            "PIPE_LONG=7 PIPE_CHOCK=8 RAMP=9 SPRING_PLATFORM=10 GRIND_SECTION=11 "
            "GRIND_SECTION_HIGH=12 GRIND_SECTION_UP=13 GRIND_SECTION_DOWN=14 "
            "GRIND_SECTION_LEFT_RIGHT=15 GRIND_SECTION_RIGHT_LEFT=16 "
            "GRIND_SECTION_LEFT_RIGHT_HIGH=17 GRIND_SECTION_RIGHT_LEFT_HIGH=18 ROAD_SIGN=19 "
            "TAXI=20 TRAFFIC_CALM_MID=21 TRAFFIC_CALM_SIDE=22 TRAFFIC_CALM_SIDE_MIRROR=23 "
            "AMERICAN_FOOTBALLER=24 BANANA=25 BURGER=26 COFFEE_DEAD=27 COFFEE_WAVING=28 "
            "ROAD_WORKS=29 TREX=30 FAT_MAN=31 FENCE=32 FENCE_JUMP=33 FENCE_DUCK=34 "
            "ARROW_DUCK=35 GRIND_SECTION_LEFT_RIGHT_KERB=36 GRIND_SECTION_RIGHT_LEFT_KERB=37 "
            "GRIND_SECTION_DOWN_KERB=38 GRIND_SECTION_HIGH_KERB=39 GRIND_SECTION_KERB=40 "
            "GRIND_SECTION_UP_KERB=41 BENDY_BUS_2_TRIPLE=42 BENDY_BUS_2_QUAD=43 "
            "BENDY_BUS_2_FIVE=44"),
        Case<CoinCurveJumpType>("CoinCurveJumpType", "STANDARD=0 SPRING=1 RAMP=2"),
        Case<CoinDestroyReason>("CoinDestroyReason",
                                "DEFAULT=0 RECYCLING_TILE=1 PLAYER_PICKUP=2 DELETE_ALL=3"),
        Case<QueueableActionType>("QueueableActionType", "JUMP=0"),
        Case<WrapMode>("WrapMode", "Default=0 Once=1 Clamp=1 Loop=2 PingPong=4 ClampForever=8")),
    [](const auto& p) { return p.param.enumName; });

// One text to parse. The expected value counts only when ok is true; failing rows leave it at {}.
struct ParseCase {
  std::string text;
  bool ok;
  KDObstacleType expected;
};

// Names must match in case and without surrounding spaces. Numbers may carry one sign, as "+20"
// gives TAXI, but must be plain decimal integers with a declared value: 44 is the last one, so 45
// fails. The twenty-digit row is too large even for 64 bits and must fail rather than wrap round.
TEST(RunEnumParse, NamesAreExactAndValuesMustBeDeclared) {
  const std::vector<ParseCase> cases = {
      {"BUS", true, KDObstacleType::BUS},
      {"Bus", false, {}},
      {"bus", false, {}},
      {" BUS", false, {}},
      {"BUS ", false, {}},
      {"", false, {}},
      {"0", true, KDObstacleType::BUS},
      {"+20", true, KDObstacleType::TAXI},
      {"44", true, KDObstacleType::BENDY_BUS_2_FIVE},
      {"45", false, {}},
      {"-1", false, {}},
      {"1.0", false, {}},
      {"0x1", false, {}},
      {"+-1", false, {}},
      {"99999999999999999999", false, {}},
  };
  for (const auto& c : cases) {
    // ROAD_SIGN is 19 and no row expects it, so a failed parse that wrote zero or any other value
    // to the target would be noticed.
    auto parsed = KDObstacleType::ROAD_SIGN;
    EXPECT_EQ(TryParse(c.text, parsed), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(parsed, c.ok ? c.expected : KDObstacleType::ROAD_SIGN)
        << '"' << c.text << "\" must leave the target alone on failure";
  }
}

// This variant checks only that the text is an integer that fits. SegmentSpawnLoc ends at 11, yet
// 12 and -3 are accepted, while the declared name "City" is refused.
TEST(RunEnumParse, RawValueAcceptsUndeclaredIntegers) {
  int raw = 0;
  EXPECT_TRUE(TryParseRawValue<SegmentSpawnLoc>("12", raw));
  EXPECT_EQ(raw, 12);
  EXPECT_TRUE(TryParseRawValue<SegmentSpawnLoc>("-3", raw));
  EXPECT_EQ(raw, -3);
  EXPECT_FALSE(TryParseRawValue<SegmentSpawnLoc>("City", raw));
  // This is 2 to the power of 32. Cut down to 32 bits it would become 0, a declared value, so the
  // range must be checked before narrowing.
  EXPECT_FALSE(TryParseRawValue<SegmentSpawnLoc>("4294967296", raw));
}

TEST(RunEnumNames, UndeclaredValuesPrintAsNumbersAndSharedValuesAsTheFirstName) {
  // PowerUpType ends at 9, so 10 has no name and is printed as its number.
  EXPECT_EQ(ToString(static_cast<PowerUpType>(10)), "10");
  EXPECT_EQ(ToString(static_cast<GameState>(-1)), "-1");
  // Once and Clamp are both 1, and a value can't tell which was meant, so the first name in the
  // table is used.
  EXPECT_EQ(ToString(WrapMode::Clamp), "Once");
  // 3 lies in the gap between Loop=2 and PingPong=4; being inside the range is not enough to be
  // defined.
  EXPECT_FALSE(IsDefined(static_cast<WrapMode>(3)));
  auto mode = WrapMode::Default;
  // The second name of a shared value still parses, although ToString gives the first one for it.
  ASSERT_TRUE(TryParse("Clamp", mode));
  EXPECT_EQ(mode, WrapMode::Once);
  EXPECT_FALSE(TryParse("3", mode));
  EXPECT_FALSE(TryParse("loop", mode));
}

}  // namespace

namespace {

// The name tables double as the list of values, in the platform's order (unsigned
// value order, shared values kept).
TEST(RunEnumValues, NamedEnumerationsListTheirValues) {
  const auto states = TWUtils::Generic::GetEnumValues<GameState>();
  ASSERT_EQ(states.size(), 9u);
  EXPECT_EQ(states.front(), GameState::MainMenu);
  EXPECT_EQ(states.back(), GameState::Death);
  const auto modes = TWUtils::Generic::GetEnumValues<WrapMode>();
  EXPECT_EQ(modes.size(), Members<WrapMode>().size());
}

}  // namespace
