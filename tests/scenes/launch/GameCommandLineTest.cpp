// The game executable's command line, run as a player would run it: what it refuses,
// with which status and which one line, before it opens anything.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// What one run of the executable left behind; a status of -1 means it did not exit normally.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the executable with `args` (each passed as one word) and an optional environment
// prefix such as "env -u HOME".
Outcome RunRunner(const std::vector<std::string>& args, const std::string& environment = "") {
  engine::testing::TempFolder folder(false);
  // RUNNER_EXECUTABLE is a string literal joined to its neighbours, and the single quotes keep a
  // path with spaces in one piece. `environment` goes in unquoted because the shell has to split
  // it into words, so callers quote the paths inside it.
  std::string command = environment + " '" RUNNER_EXECUTABLE "'";
  for (const std::string& arg : args) {
    // Inside single quotes the shell leaves everything alone but the quote itself. That one is
    // written as close, escaped quote, reopen: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : arg)
      quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += " " + quoted + "'";
  }
  // Each stream gets its own file so the tests can tell them apart, and the empty standard input
  // keeps a child that reads from waiting on a terminal.
  command += " >'" + folder.Path("out") + "' 2>'" + folder.Path("err") + "' </dev/null";
  Outcome outcome;
  const int raw = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so it has to be unpacked before it can
  // be compared with 2.
  outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::stringstream out, err;
  // An empty file sets the stream's fail bit here, but str() still gives the empty string the
  // tests expect.
  out << std::ifstream(folder.Path("out")).rdbuf();
  err << std::ifstream(folder.Path("err")).rdbuf();
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

// Trailing newlines go first, or the last line of "a\nb\n" would come out empty instead of "b".
// Text with no newline left is returned whole, and empty text stays empty.
std::string LastLine(const std::string& text) {
  std::string trimmed = text;
  while (!trimmed.empty() && trimmed.back() == '\n')
    trimmed.pop_back();
  const std::size_t newline = trimmed.rfind('\n');
  return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

// `name` becomes a test name and has to be unique, `args` are passed word for word, and `says`
// needs to be only part of the error line.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  const char* says;
};

class CommandLineRefusalTest : public ::testing::TestWithParam<Refused> {};

TEST_P(CommandLineRefusalTest, RefusesWithStatusTwoAndOneLine) {
  const Outcome run = RunRunner(GetParam().args);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  // Counting newlines checks both that the message is ended and that nothing follows it, such as a
  // usage text.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_TRUE(run.out.empty()) << "nothing started: " << run.out;
}

// The values sit just outside what is allowed where there is a limit: 10000001 is one past the
// most frames. /dev/zero never ends, so it has to be turned away by its file type, as reading it
// to the end would hang.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineRefusalTest,
    ::testing::Values(
        Refused{"UnknownFlag", {"--bogus"}, "runner: unknown flag '--bogus'"},
        Refused{"StrayArgument", {"--headless", "extra"}, "runner: stray argument 'extra'"},
        Refused{"FramesNotANumber", {"--frames", "abc"}, "--frames wants a whole number"},
        Refused{"FramesNegative", {"--frames", "-5"}, "got '-5'"},
        Refused{"FramesTooMany", {"--frames", "10000001"}, "from 0 to 10000000"},
        Refused{"FramesWithoutAValue", {"--headless", "--frames"}, "--frames needs a number"},
        Refused{"PlayFlagWithoutPlay", {"--fps", "30"}, "--fps goes with --play SCRIPT"},
        Refused{"WebAndEditor", {"--web", "--editor"}, "--web and --editor"},
        Refused{"PlayWithAnUnknownFlag",
                {"--play", "x.play", "--bogus"},
                "unknown flag '--bogus' for --play"},
        Refused{"PlayOfAFolder", {"--play", "/"}, "not a regular file"},
        Refused{"PlayOfEndlessZeros", {"--play", "/dev/zero"}, "not a regular file"},
        Refused{"PlayWithABadValue", {"--play", "x.play", "--fps", "0"}, "--fps: fps is"}),
    [](const ::testing::TestParamInfo<Refused>& param) { return std::string(param.param.name); });

// Help that was asked for is a success, so it goes to standard output with status 0, unlike the
// refusals, which use standard error and status 2.
TEST(CommandLineTest, HelpListsEveryFlagAndThePlayScriptAndExitsZero) {
  for (const char* help : {"--help", "-h"}) {
    const Outcome run = RunRunner({help});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.empty()) << run.err;
    for (const char* flag :
         {"--headless", "--frames N", "--web", "--editor", "--play SCRIPT", "--fps N", "--seed N",
          "--clock T", "--limit S", "--json", "--hashes FILE", "--profile FILE", "--help",
          "swipe left", "tap", "doubletap", "tilt", "Exit status"})
      EXPECT_NE(run.out.find(flag), std::string::npos) << flag;
  }
}

// A game that could not keep what the player did says so last and fails.
TEST(CommandLineTest, AGameThatCannotSaveItsProfileSaysSoLastAndExitsNonZero) {
  // A regular file stands where the data folder should be. Making a folder beneath it fails even
  // for root, which removing write permission would not ensure. The temporary stream closes at the
  // end of its statement, so the file is there before the game starts.
  engine::testing::TempFolder folder(false);
  const std::string blocker = folder.Path("blocker");
  std::ofstream(blocker) << "a file, so no folder can be made under it";
  const Outcome run =
      RunRunner({"--headless", "--frames", "3"},
                "XDG_DATA_HOME='" + blocker + "' XDG_CACHE_HOME='" + folder.Path("cache") + "'");
  // Status 1 sets a failure of the game apart from a refused command line, which gives 2.
  EXPECT_EQ(run.status, 1);
  // Only the last line is compared, so other messages may come before it.
  EXPECT_EQ(LastLine(run.err), "runner: the profile could not be saved to " + blocker +
                                   "/WingedRunner/PlayerPrefs.db; this session's progress is lost")
      << run.err;
}

// Both folders point into the temporary one, keeping the run off the profile of whoever runs the
// tests.
TEST(CommandLineTest, AGameThatSavesExitsZero) {
  engine::testing::TempFolder folder(false);
  const Outcome run = RunRunner(
      {"--headless", "--frames", "3"},
      "XDG_DATA_HOME='" + folder.Path("data") + "' XDG_CACHE_HOME='" + folder.Path("cache") + "'");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(folder.Path("data/WingedRunner/PlayerPrefs.db")));
}

// Without HOME or XDG_DATA_HOME nothing goes to a folder that others share: the game
// uses one of this user's own, or refuses to start when that one is not private.
TEST(CommandLineTest, WithoutAHomeTheProfileGoesToAPrivateFolderOrTheGameRefuses) {
  engine::testing::TempFolder folder(false);
  const std::string environment =
      "env -u HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME TMPDIR='" + folder.Root() + "'";
  // The folder is named after the effective user id, so users sharing one temporary folder get
  // different names.
  const std::string own = folder.Path("WingedRunner-" + std::to_string(::geteuid()));
  const Outcome first = RunRunner({"--headless", "--frames", "3"}, environment);
  EXPECT_EQ(first.status, 0) << first.err;
  // The private folder stands in for the home folder, with the usual .local/share path below it.
  EXPECT_TRUE(std::filesystem::exists(own + "/.local/share/WingedRunner/PlayerPrefs.db"));

  // Opens the folder made by the first run to group and others, so the second run has to check one
  // that already exists and not just create its own properly.
  std::filesystem::permissions(own, std::filesystem::perms::all);
  const Outcome shared = RunRunner({"--headless", "--frames", "3"}, environment);
  EXPECT_EQ(shared.status, 1);
  EXPECT_NE(shared.err.find("can be reached by other users"), std::string::npos) << shared.err;
  EXPECT_NE(shared.err.find("set HOME or XDG_DATA_HOME"), std::string::npos) << shared.err;
  EXPECT_TRUE(shared.out.empty()) << "nothing started: " << shared.out;
}

}  // namespace
