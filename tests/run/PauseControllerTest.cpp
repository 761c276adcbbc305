/*
 * Runs sequences of requests through the static PauseController and checks the paused state, the
 * engine's time scale and the count logged along the way. Pauses nest, so time starts again only
 * when the last one is released or a release is forced. A time scale set during a pause is kept
 * and reaches the engine when the pause ends.
 */
#include "run/PauseController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Time.h"

namespace {

// A sequence of requests, then what the game's time scale and the logged counts are.
struct PauseCase {
  const char* name;
  std::vector<std::function<void()>> steps;
  bool paused;
  float timeScale;
  // Pause and Unpause each log one message, while an accepted SetTimeScale logs none. The list is
  // compared whole, so order and number count too.
  std::vector<std::string> logged;
};

class PauseControllerTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseControllerTest, CountsNestedPauses) {
  const PauseCase& c = GetParam();
  // Opened before the steps run, because the messages are logged during them.
  engine::ConsoleCapture log;
  for (const auto& step : c.steps)
    step();
  EXPECT_EQ(PauseController::paused(), c.paused);
  // The log may show -1, but the counter itself must not stay below zero. After an extra release
  // the next pause logs 1, not 0.
  EXPECT_GE(PauseController::pauses, 0);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.timeScale);
  std::vector<std::string> logged;
  for (const auto& e : log.Entries(engine::LogType::Log))
    logged.push_back(e.message);
  EXPECT_EQ(logged, c.logged);
}

const auto kPause = [] { PauseController::Pause(); };
// Takes back a single pause, so after two pauses one call leaves the game stopped.
const auto kRelease = [] { PauseController::Unpause(false); };
// Drops all pauses at once. After three of them the log goes straight from 3 to -1, not to 2.
const auto kForce = [] { PauseController::Unpause(true); };
// During a pause the engine's scale stays 0, and 0.5 takes effect with the last release.
const auto kHalf = [] { PauseController::SetTimeScale(0.5f); };

INSTANTIATE_TEST_SUITE_P(
    Requests, PauseControllerTest,
    ::testing::Values(
        PauseCase{"OnePause", {kPause}, true, 0.0f, {"pauses = 1"}},
        PauseCase{"TwoPausesOneRelease",
                  {kPause, kPause, kRelease},
                  true,
                  0.0f,
                  {"pauses = 1", "pauses = 2", "pauses = 1"}},
        PauseCase{"TwoPausesTwoReleases",
                  {kPause, kPause, kRelease, kRelease},
                  false,
                  1.0f,
                  {"pauses = 1", "pauses = 2", "pauses = 1", "pauses = 0"}},
        PauseCase{"ReleaseWithNonePending", {kRelease}, false, 1.0f, {"pauses = -1"}},
        PauseCase{"ExtraReleaseDoesNotOwePauses",
                  {kRelease, kPause},
                  true,
                  0.0f,
                  {"pauses = -1", "pauses = 1"}},
        PauseCase{"ForceReleasesEverything",
                  {kPause, kPause, kPause, kForce},
                  false,
                  1.0f,
                  {"pauses = 1", "pauses = 2", "pauses = 3", "pauses = -1"}},
        PauseCase{"NewScaleWaitsForTheLastRelease", {kPause, kHalf}, true, 0.0f, {"pauses = 1"}},
        PauseCase{"NewScaleAfterTheLastRelease",
                  {kPause, kHalf, kRelease},
                  false,
                  0.5f,
                  {"pauses = 1", "pauses = 0"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PauseControllerScale, RefusesAScaleTheEngineCannotUse) {
  engine::ConsoleCapture log;
  PauseController::SetTimeScale(-1.0f);
  EXPECT_FLOAT_EQ(PauseController::timeScale(), 1.0f);
  EXPECT_EQ(log.Count(engine::LogType::Error), 1);
  // Ending a pause hands the kept scale back to the engine, so a refused value that had been
  // stored after all would show up here.
  PauseController::Pause();
  PauseController::Unpause(false);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
