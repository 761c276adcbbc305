// The state hash of a shipped play script, frame by frame, at 60 and at 30 frames per
// second, against the hashes pinned under golden/. A change to what the game does changes
// them on purpose; then, and only then, write them anew:
//   RUNNER_UPDATE_GOLDEN=1 ctest --preset debug -R GoldenHash
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "scenes/headless/HeadlessPlay.h"
#include "scenes/headless/StateHash.h"

namespace {

// The source tree, from the resources folder the build names.
std::filesystem::path SourceRoot() {
  return std::filesystem::path(RUNNER_RESOURCE_ROOT).parent_path().parent_path();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Thirty seconds of the script: long enough to cross many cells and every kind of event.
constexpr double kSeconds = 30.0;

class GoldenHashTest : public ::testing::TestWithParam<int> {};

TEST_P(GoldenHashTest, TheShippedScriptHashesAsPinned) {
  const int fps = GetParam();
  std::vector<std::string> errors;
  const auto script =
      headless::ParsePlayScript(ReadFile(SourceRoot() / "tools" / "play" / "weave.play"), errors);
  ASSERT_TRUE(script) << (errors.empty() ? "cannot read tools/play/weave.play" : errors.front());
  headless::PlayOverrides overrides;
  overrides.framesPerSecond = fps;
  overrides.limitSeconds = kSeconds;
  engine::PlayerPrefs::Reset();
  const headless::RunSummary run = headless::PlayHeadless(*script, overrides, true);
  ASSERT_TRUE(run.started);

  std::vector<std::string> got;
  for (const std::uint64_t h : run.hashes) {
    got.push_back(headless::HashHex(h));
  }
  const auto golden = SourceRoot() / "tests" / "scenes" / "headless" / "golden" /
                      ("weave_" + std::to_string(fps) + "fps.txt");
  if (const char* update = std::getenv("RUNNER_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream out(golden, std::ios::trunc);
    for (const std::string& h : got) {
      out << h << '\n';
    }
    GTEST_SKIP() << "wrote " << golden;
  }
  const std::vector<std::string> pinned = Lines(ReadFile(golden));
  ASSERT_FALSE(pinned.empty()) << "no pinned hashes in " << golden;
  for (std::size_t frame = 0; frame < std::min(got.size(), pinned.size()); ++frame) {
    ASSERT_EQ(got[frame], pinned[frame])
        << "the run at " << fps << " fps first differs from the pinned one at frame " << frame
        << " (" << static_cast<double>(frame) / fps << " s into the run)";
  }
  EXPECT_EQ(got.size(), pinned.size()) << "the run lasted a different number of frames";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, GoldenHashTest, ::testing::Values(60, 30),
                         [](const auto& param) { return std::to_string(param.param) + "fps"; });

}  // namespace
