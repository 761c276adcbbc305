/*
 * Checks how stepped frames add up in the scaled, unscaled and real clocks, and which inputs are
 * refused.
 */
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class TimeTest : public testing::EngineFixture {};

TEST_F(TimeTest, ScaledAndUnscaledTimeAddUp) {
  LoadEmptyScene();
  Time::SetTimeScale(0.5f);
  StepFrames(60);
  // Sixty frames make one second, halved by the scale; the tolerance allows for rounding in the
  // sums.
  EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), kFrame * 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), kFrame);
  EXPECT_EQ(Time::frameCount(), 60);
}

TEST_F(TimeTest, AHitchIsCappedButRealTimeKeepsTheTruth) {
  // The two-second frame is cut to the maximum for game time, while the real clock takes it whole.
  StepFrames(1, 2.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST_F(TimeTest, BadValuesAreRefused) {
  ConsoleCapture capture;
  Time::SetTimeScale(-1.0f);
  // NaN fails every ordered comparison, so a test for negative values alone would let it through.
  Time::SetTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  // A negative frame counts as zero and gives the one warning; the two errors come from the
  // scales.
  StepFrames(1, -0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(capture.Count(LogType::Error), 2);
  EXPECT_EQ(capture.Count(LogType::Warning), 1);
  Time::SetTargetFrameRate(60);
  EXPECT_EQ(Time::targetFrameRate(), 60);
}

}  // namespace
}  // namespace engine
