/*
 * Checks when a change of screen orientation reaches listeners. The tests set the allowed
 * rotations before AddListener, then turn the simulated device and step frames so that the handler
 * can poll it. Whether anything is watched at all depends on those rotations.
 */
#include "foundation/screen/ScreenOrientationHandler.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Device;
using engine::ScreenOrientation;

class ScreenOrientationHandlerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  engine::ConsoleCapture console_;
};

TEST_F(ScreenOrientationHandlerTest, PortraitOnlyRotationIsNeverWatched) {
  Device::SetRotations({true, true, false, false});
  Device::SetOrientation(ScreenOrientation::PortraitUpsideDown);
  int events = 0;
  ScreenOrientationHandler::AddListener([&](ScreenOrientation) { ++events; });
  // The current orientation is still readable although nothing is being watched.
  EXPECT_EQ(ScreenOrientationHandler::lastScreenOrientation(),
            ScreenOrientation::PortraitUpsideDown);
  EXPECT_FALSE(ScreenOrientationHandler::Instance()->IsWatching());
  Device::SetOrientation(ScreenOrientation::Portrait);
  StepFrames(120);
  EXPECT_EQ(events, 0);
}

TEST_F(ScreenOrientationHandlerTest, TurningTheScreenIsReportedOnce) {
  Device::SetRotations({true, false, true, true});
  std::vector<ScreenOrientation> seen;
  ScreenOrientationHandler::AddListener([&](ScreenOrientation o) { seen.push_back(o); });
  // Thirty frames span two polls of 12 frames each, so the orientation held at the start is not
  // itself reported as a change.
  StepFrames(30);
  EXPECT_TRUE(seen.empty());
  Device::SetOrientation(ScreenOrientation::LandscapeLeft);
  StepFrames(13);  // one poll period and a frame
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], ScreenOrientation::LandscapeLeft);
  EXPECT_TRUE(console_.Contains("Screen Orientation changed to: LandscapeLeft"));
  // Five more poll periods pass; a repeat here would mean the new orientation had not been stored
  // after it was raised.
  StepFrames(60);
  EXPECT_EQ(seen.size(), 1u);
}

}  // namespace
