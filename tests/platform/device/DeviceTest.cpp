/*
 * Checks that the device facts can be set by a test and that StaticState::ResetAll puts them back
 * to those of the desktop. The test sets values unlike the defaults and reads them back, then
 * resets and reads again, so a fact checked there that the reset missed would still show its old
 * value.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include "platform/core/StaticState.h"

namespace engine {
namespace {

TEST(DeviceTest, TestsSetFactsAndResetRestoresTheDesktop) {
  Device::SetReachability(NetworkReachability::NotReachable);
  Device::SetScreenSize(1080, 1920);
  Device::SetDpi(440);
  Device::SetModel("samsung GT-I9300");
  Device::SetOrientation(ScreenOrientation::LandscapeLeft);
  Device::SetRotations({true, true, true, false});
  EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
  EXPECT_EQ(Device::ScreenWidth(), 1080);
  EXPECT_EQ(Device::ScreenHeight(), 1920);
  EXPECT_EQ(Device::Dpi(), 440);
  EXPECT_EQ(Device::Model(), "samsung GT-I9300");
  EXPECT_TRUE(Device::Rotations().landscapeLeft);
  StaticState::ResetAll();
  EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaLocalNetwork);
  EXPECT_EQ(Device::ScreenWidth(), 640);
  EXPECT_EQ(Device::ScreenHeight(), 960);
  EXPECT_EQ(Device::Orientation(), ScreenOrientation::Portrait);
  EXPECT_FALSE(Device::Rotations().landscapeLeft);
  EXPECT_EQ(Device::Model(), "Desktop");
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix
  // and leaves open what follows it.
  EXPECT_EQ(Device::OperatingSystem().rfind("Linux", 0), 0u);
  EXPECT_EQ(ToString(NetworkReachability::ViaCarrierData), "ViaCarrierData");
}

}  // namespace
}  // namespace engine
