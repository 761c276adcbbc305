/*
 * Plays scripted runs without a window and checks them at two levels. The first tests call
 * PlayHeadless directly and compare its summary and per-frame hashes with the game's own static
 * data and the saved profile. The later ones go through RunPlayCommand with real files in a
 * temporary folder and check its status, output and error text. The preferences and game data are
 * shared by the whole process, so a test that depends on the profile resets it before it plays.
 */
#include "scenes/headless/HeadlessPlay.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/headless/PlayCommand.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/TempFolder.h"

namespace {

using headless::PlayHeadless;
using headless::PlayOverrides;
using headless::PlayScript;

// Parses a script that the test expects to be valid. An ASSERT cannot be used in a function that
// returns a value, so a parse error is recorded as a failure and an empty script is returned to
// let the test go on.
PlayScript Script(std::string_view text) {
  std::vector<std::string> errors;
  auto script = headless::ParsePlayScript(text, errors);
  EXPECT_TRUE(script) << (errors.empty() ? "" : errors.front());
  return script.value_or(PlayScript{});
}

// Five events at seconds 1 to 5, all inside the limit of 8, so a run cut at 6 seconds still plays
// every one.
constexpr std::string_view kWeave =
    "seed 5\nlimit 8\n1 swipe left\n2 swipe up\n3 swipe right\n4 swipe down\n5 doubletap\n";

TEST(HeadlessPlayTest, TheSameSeedScriptAndFrameRateGiveTheSameHashEveryFrame) {
  // Each from the same (empty) profile: the first run saves what the second would start
  // from (today's daily word, for one, is drawn only when none is saved).
  engine::PlayerPrefs::Reset();
  // The last argument asks for the hashes to be recorded; where it is false, the summary's list
  // stays empty.
  const auto first = PlayHeadless(Script(kWeave), {}, true);
  engine::PlayerPrefs::Reset();
  const auto second = PlayHeadless(Script(kWeave), {}, true);
  ASSERT_TRUE(first.started);
  ASSERT_EQ(first.hashes.size(), static_cast<std::size_t>(first.frames));
  // The sizes must agree before the loop, which uses the first run's length to index both lists.
  ASSERT_EQ(first.hashes.size(), second.hashes.size());
  for (std::size_t i = 0; i < first.hashes.size(); ++i) {
    ASSERT_EQ(first.hashes[i], second.hashes[i]) << "the runs part at frame " << i;
  }
  // The hash follows the run: it does not stand still while the car drives.
  EXPECT_NE(first.hashes[10], first.hashes[100]);
}

// The overrides replace the script's limit of 8 with 6 seconds, and 6 × 30 gives the 180 frames.
// The seed is not overridden, so it stays at the script's 5.
TEST(HeadlessPlayTest, TheSummaryIsTheRunsOwnTotalsAndTheCommandLineWins) {
  PlayOverrides overrides;
  overrides.framesPerSecond = 30;
  overrides.limitSeconds = 6.0;
  const auto summary = PlayHeadless(Script(kWeave), overrides, false);
  ASSERT_TRUE(summary.started);
  EXPECT_EQ(summary.framesPerSecond, 30);
  EXPECT_EQ(summary.seed, 5u);
  EXPECT_EQ(summary.frames, 180);
  EXPECT_DOUBLE_EQ(summary.seconds, 6.0);
  EXPECT_EQ(summary.endedBy, "time limit");
  // The distance driven, not only the whole sections passed.
  EXPECT_EQ(summary.distance,
            GameData::DistanceThisRun + static_cast<int>(GameData::PlayerTimer * 25.0f));
  // The part added for the current section is cut to a whole number: a timer of 1.5 adds 37, from
  // 37.5. This check needs at least 1 from it, so the timer must have reached 0.04 when the run
  // stopped.
  EXPECT_GT(summary.distance, GameData::DistanceThisRun);
  EXPECT_EQ(summary.score, static_cast<int>(GameData::ScoreThisRun));
  EXPECT_EQ(summary.coins, GameData::CoinsCollectedOnRun);
  EXPECT_EQ(summary.eventsPlayed, 5);
  EXPECT_TRUE(summary.hashes.empty());

  // Both forms are built from the same summary, so they are checked against its fields. In the
  // text the line break is part of the search, or "frames: 1800" would match too.
  const auto j = nlohmann::json::parse(headless::SummaryJson(summary));
  EXPECT_EQ(j["frames"], 180);
  EXPECT_EQ(j["distance"], summary.distance);
  EXPECT_EQ(j["endedBy"], summary.endedBy);
  const std::string text = headless::SummaryText(summary);
  EXPECT_NE(text.find("frames: 180\n"), std::string::npos);
  EXPECT_NE(text.find("distance: " + std::to_string(summary.distance) + "\n"), std::string::npos);
}

// The profile is emptied first because the totals add up over runs. After a single run the total
// and the best must both equal that run's own figures.
TEST(HeadlessPlayTest, ACrashEndsTheRunAndTheSummaryIsWhatTheProfileSaved) {
  engine::PlayerPrefs::Reset();
  // No input: the car drives straight on into whatever stands in its lane.
  const auto summary = PlayHeadless(Script("seed 1\nlimit 120\n"), {}, false);
  ASSERT_TRUE(summary.started);
  ASSERT_EQ(summary.endedBy, "crash") << "the car never crashed in " << summary.seconds << " s";
  EXPECT_FALSE(summary.crashCause.empty());
  EXPECT_LT(summary.seconds, 120.0);
  EXPECT_EQ(PlayerData::TotalDistance(), summary.distance);
  EXPECT_EQ(PlayerData::FurthestDistance(), summary.distance);
  EXPECT_EQ(PlayerData::TotalCoins(), summary.coins);
  EXPECT_EQ(static_cast<int>(PlayerData::BestScore()), summary.score);
  EXPECT_EQ(GameData::GameState, GameState::Death);
}

// The no-input run: its crash frame, found once, and the summaries of the same run cut at
// limits around it.
class HeadlessCrashTest : public ::testing::Test {
 protected:
  // With no limit given, the script's own 120 seconds apply. The seed, the script and the frame
  // rate are the same on each call and the profile is emptied, so every call replays one run and
  // differs only in where it is cut.
  static headless::RunSummary Play(std::optional<double> limit) {
    engine::PlayerPrefs::Reset();
    PlayOverrides overrides;
    overrides.framesPerSecond = 30;
    overrides.limitSeconds = limit;
    return PlayHeadless(Script("seed 1\nlimit 120\n"), overrides, false);
  }
};

TEST_F(HeadlessCrashTest, TheSummaryEndsAtTheCrashWhereverTheLimitFalls) {
  const auto whole = Play(std::nullopt);
  ASSERT_EQ(whole.endedBy, "crash");
  // If the crash comes at frame 300, the first limit below is 315 / 30 = 10.5 s and the summary
  // must still say 300 frames and 10 s. The second is 299 / 30 s and must end by the time limit
  // after 299 frames.
  const long long crash = whole.frames;
  ASSERT_GT(crash, 30);

  // A limit inside the death sequence: the car has crashed, and the summary says so.
  const auto inDeath = Play((static_cast<double>(crash) + 15) / 30.0);
  EXPECT_EQ(inDeath.endedBy, "crash");
  EXPECT_EQ(inDeath.crashCause, whole.crashCause);
  EXPECT_EQ(inDeath.frames, crash);
  EXPECT_DOUBLE_EQ(inDeath.seconds, static_cast<double>(crash) / 30.0);
  EXPECT_EQ(inDeath.distance, whole.distance);

  // A limit one frame before the crash: still driving.
  const auto before = Play(static_cast<double>(crash - 1) / 30.0);
  EXPECT_EQ(before.endedBy, "time limit");
  EXPECT_TRUE(before.crashCause.empty());
  EXPECT_EQ(before.frames, crash - 1);
}

TEST(HeadlessFramesTest, ALimitThatIsAWholeNumberOfFramesPlaysExactlyThatMany) {
  struct Case {
    double seconds;
    int fps;
    long long frames;
  };
  // A part of a frame counts as a whole one: 0.01 s at 30 is 0.3 of a frame and gives 1, and 7.77
  // s at 60 is 466.2 and gives 467. But 8.3 has no exact binary form, so 8.3 × 30 can land a hair
  // above 249, and rounding that up blindly would give 250.
  for (const Case c : {Case{8.3, 30, 249}, Case{2.35, 20, 47}, Case{4.1, 60, 246},
                       Case{1.25, 144, 180}, Case{0.1, 60, 6}, Case{600, 144, 86400},
                       Case{0.01, 30, 1}, Case{7.77, 60, 467}, Case{1.0 / 7.0, 144, 21}}) {
    EXPECT_EQ(headless::FramesIn(c.seconds, c.fps), c.frames) << c.seconds << " s at " << c.fps;
  }
  // Plays one of the cases above for real, to show that the run stops at the count FramesIn gives.
  // The script's own limit of 8 s would have ended it at 240.
  PlayOverrides overrides;
  overrides.framesPerSecond = 30;
  overrides.limitSeconds = 8.3;
  const auto summary = PlayHeadless(Script(kWeave), overrides, false);
  EXPECT_EQ(summary.endedBy, "time limit");
  EXPECT_EQ(summary.frames, 249);
}

// Calls the command in this process with string streams for its output and errors. Files go into a
// temporary folder that belongs to the test.
class PlayCommandTest : public ::testing::Test {
 protected:
  // Both streams are emptied first, so the checks after a call see that call's text alone, even
  // when one test runs the command several times. The arguments are views, so the strings behind
  // them must outlive the call.
  int Run(std::vector<std::string_view> args) {
    out.str("");
    err.str("");
    return headless::RunPlayCommand(args, out, err);
  }
  // The stream is a temporary and closes at the end of its statement, so the file is complete
  // before its path is handed back.
  std::string Write(const std::string& name, std::string_view text) {
    const std::string path = folder.Path(name);
    std::ofstream(path) << text;
    return path;
  }

  engine::testing::TempFolder folder;
  std::ostringstream out;
  std::ostringstream err;
};

// No frame rate is given, so the 120 frames for 2 seconds also pin the default of 60. Each hash is
// 64 bits written as 16 hex digits, one line to a frame, and the last line must be the summary's
// final hash.
TEST_F(PlayCommandTest, PlaysAScriptAndWritesItsSummaryAndHashes) {
  const std::string script = Write("a.play", "limit 2\n0.5 swipe left\n");
  const std::string hashes = folder.Path("hashes.txt");
  ASSERT_EQ(Run({"--play", script, "--json", "--hashes", hashes}), 0) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["frames"], 120);
  std::ifstream in(hashes);
  std::string line;
  std::string last;
  int lines = 0;
  while (std::getline(in, line)) {
    EXPECT_EQ(line.size(), 16u);
    last = line;
    ++lines;
  }
  EXPECT_EQ(lines, 120);
  EXPECT_EQ(j["finalHash"], last);
}

// One refused command: the script's text, the arguments added after it and a piece of the message
// expected. The name becomes part of the test's name, so it keeps to letters, digits and
// underscores.
struct BadCommand {
  const char* name;
  const char* script;  // the script's text
  std::vector<std::string_view> extra;
  const char* says;
};

class PlayCommandBadTest : public PlayCommandTest,
                           public ::testing::WithParamInterface<BadCommand> {};

// Status 2 means the command was refused before it played. The standard output must stay empty, so
// that a caller reading a summary from it gets no partial one.
TEST_P(PlayCommandBadTest, RefusesWithStatusTwoAndSaysWhy) {
  const std::string script = Write("s.play", GetParam().script);
  std::vector<std::string_view> args = {"--play", script};
  for (std::string_view e : GetParam().extra) {
    args.push_back(e);
  }
  EXPECT_EQ(Run(args), 2);
  EXPECT_NE(err.str().find(GetParam().says), std::string::npos) << err.str();
  EXPECT_TRUE(out.str().empty());
}

// In the last case the argument holds an escape character, which has to be printed as a question
// mark so that the message cannot send control codes to the terminal.
INSTANTIATE_TEST_SUITE_P(
    Arguments, PlayCommandBadTest,
    ::testing::Values(
        BadCommand{"fps_zero", "limit 1", {"--fps", "0"}, "--fps: fps is a whole number"},
        // Under three frames a second the engine's frame cap would play less game time
        // than the script's seconds.
        BadCommand{"fps_one", "limit 1", {"--fps", "1"}, "from 3 to 1000"},
        BadCommand{"fps_two", "limit 1", {"--fps", "2"}, "from 3 to 1000"},
        BadCommand{"seed_text", "limit 1", {"--seed", "x"}, "--seed: the seed is"},
        BadCommand{"limit_negative", "limit 1", {"--limit", "-2"}, "--limit: the limit is"},
        BadCommand{"clock_bad", "limit 1", {"--clock", "noon"}, "--clock: the clock is"},
        BadCommand{"missing_value", "limit 1", {"--fps"}, "--fps needs a value"},
        BadCommand{"bad_script", "1 fly", {}, "s.play: line 1: unknown event 'fly'"},
        BadCommand{"unknown_flag", "limit 1", {"--bogus"}, "unknown flag '--bogus' for --play"},
        BadCommand{"stray_argument", "limit 1", {"extra"}, "stray argument 'extra' for --play"},
        BadCommand{"game_flag", "limit 1", {"--frames", "5"}, "unknown flag '--frames'"},
        BadCommand{"control_characters_quoted", "limit 1", {"--\x1b[2J"}, "'--?[2J'"}),
    [](const ::testing::TestParamInfo<BadCommand>& param) { return param.param.name; });

TEST_F(PlayCommandTest, AMissingScriptOrAnExistingProfileIsRefused) {
  EXPECT_EQ(Run({"--play", folder.Path("none.play")}), 2);
  EXPECT_NE(err.str().find("cannot read the play script"), std::string::npos);
  const std::string script = Write("ok.play", "limit 1\n");
  const std::string profile = Write("profile.db", "mine");
  // An existing file must be refused and left alone, so the test reads it back afterwards and
  // expects the word it wrote.
  EXPECT_EQ(Run({"--play", script, "--profile", profile}), 2);
  EXPECT_NE(err.str().find("exists already"), std::string::npos);
  std::ifstream kept(profile);
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "mine");
}

// What --play will not read as a script: each is refused at once with status 2, without
// reading more than the cap (a device of endless zeros would otherwise be read until
// memory runs out).
TEST_F(PlayCommandTest, OnlyARegularFileWithinTheCapIsAScript) {
  // Each line is 1003 bytes and the loop goes on while the count is within the cap. With 1048576
  // bytes, 1045 lines still fit, so a 1046th is written and the file ends at 1049138. The inner
  // block closes it before the command reads it.
  const std::string big = folder.Path("big.play");
  {
    std::ofstream file(big);
    const std::string comment = "# " + std::string(1000, 'x') + "\n";
    for (std::size_t written = 0; written <= headless::kMaxScriptBytes; written += comment.size())
      file << comment;
  }
  const std::string fifo = folder.Path("pipe.play");
  // Nothing ever writes to this pipe. Opening it for reading in the usual way would wait for a
  // writer, so the kind of file has to be checked first or the test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::pair<std::string, std::string> cases[] = {
      {big, "larger than 1048576 bytes"},
      {folder.Root(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {fifo, "not a regular file"},
  };
  for (const auto& [path, says] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Run({"--play", path}), 2);
    EXPECT_NE(err.str().find("cannot read the play script"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find(says), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
  }
}

// The three bytes of the mark stand right before "limit". Were they taken as part of that word,
// the first line would not be understood; 60 frames and one event show that both lines were read.
TEST_F(PlayCommandTest, AScriptSavedWithAByteOrderMarkPlays) {
  const std::string script = Write("bom.play", "\xEF\xBB\xBFlimit 1\n0.5 swipe left\n");
  ASSERT_EQ(Run({"--play", script, "--json"}), 0) << err.str();
  const auto j = nlohmann::json::parse(out.str());
  EXPECT_EQ(j["frames"], 60);
  EXPECT_EQ(j["events"], 1);
}

// The hashes fit the stream's buffer, so only the flush at the close meets the full
// device: that is still a failure.
TEST_F(PlayCommandTest, AHashesFileOnAFullDeviceFailsTheCommand) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full here";
  const std::string script = Write("a.play", "limit 0.5\n");
  // Status 1 and not 2: the arguments were in order, and it was writing the result that failed.
  EXPECT_EQ(Run({"--play", script, "--hashes", "/dev/full"}), 1);
  EXPECT_NE(err.str().find("cannot write the hashes to '/dev/full'"), std::string::npos)
      << err.str();
}

TEST_F(PlayCommandTest, AProfileThatCannotBeSavedFailsTheCommand) {
  const std::string script = Write("a.play", "limit 0.5\n");
  // A file cannot hold a folder: the profile has nowhere to go.
  const std::string blocker = Write("blocker", "x");
  const std::string profile = blocker + "/profile.db";
  EXPECT_EQ(Run({"--play", script, "--profile", profile}), 1);
  EXPECT_NE(err.str().find("the profile could not be saved to '" + profile + "'"),
            std::string::npos)
      << err.str();
}

// A resource root that is the shipped one except for the level's tiles document. The play
// command starts from a clean static state, so the root is given as the environment does.
class PlayWithLevelTest : public PlayCommandTest {
 protected:
  // Puts the variable back as it was, removing it if it was not set before, because the
  // environment is shared with the tests that follow in this process.
  ~PlayWithLevelTest() override {
    if (given_)
      ::setenv("RUNNER_RESOURCES", given_->c_str(), 1);
    else
      ::unsetenv("RUNNER_RESOURCES");
  }
  // Builds a new root on each call. JSON is made as a real folder while its neighbours are links,
  // since writing the tiles through a link to JSON would change the shipped file. A null text
  // leaves the tiles document out altogether.
  void UseLevelTiles(const char* text) {
    namespace fs = std::filesystem;
    const fs::path& shipped = shipped_;
    // The number gives each call its own folder, as creating a link fails where one of that name
    // already exists.
    const fs::path root = folder.Path("resources" + std::to_string(++roots_));
    for (const fs::path& dir : {root, root / "JSON", root / "JSON/LevelData"})
      fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "JSON")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::create_symlink(shipped / "JSON/LevelData/ServerData_segments.json",
                       root / "JSON/LevelData/ServerData_segments.json");
    if (text != nullptr)
      std::ofstream(root / "JSON/LevelData/ServerData_tiles.json") << text;
    ::setenv("RUNNER_RESOURCES", root.c_str(), 1);
  }
  // Read when the test object is built, before UseLevelTiles changes the variable, so it still
  // names the shipped folder on later calls.
  const std::filesystem::path shipped_ = engine::Resources::Root();
  // Holds a copy, since the pointer from getenv may no longer be valid after setenv. An unset
  // variable is kept apart from an empty one, so that it can be restored exactly.
  const std::optional<std::string> given_ =
      std::getenv("RUNNER_RESOURCES") ? std::optional<std::string>(std::getenv("RUNNER_RESOURCES"))
                                      : std::nullopt;
  int roots_ = 0;
};

TEST_F(PlayWithLevelTest, ARunWhoseLevelIsMissingOrDamagedFailsAndSaysSo) {
  const std::string script = Write("a.play", "limit 1\n");
  // Three ways to fail: no file at all, JSON that breaks off, and JSON that is complete but has an
  // array where an object belongs. The cast gives the list a single element type, which a bare
  // nullptr would prevent.
  for (const char* tiles : {static_cast<const char*>(nullptr), "{\"tiles\": [", "[]"}) {
    SCOPED_TRACE(tiles == nullptr ? "missing" : tiles);
    UseLevelTiles(tiles);
    EXPECT_EQ(Run({"--play", script}), 1);
    EXPECT_NE(err.str().find("the level could not be loaded: ServerData_tiles: "),
              std::string::npos)
        << err.str();
    if (tiles == nullptr) {
      EXPECT_NE(err.str().find("no level resource"), std::string::npos) << err.str();
    }
  }
}

}  // namespace
