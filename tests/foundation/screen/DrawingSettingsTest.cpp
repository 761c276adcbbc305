/*
 * Checks the ratios by which drawing is scaled to the screen, and the look-up of device traits by
 * model name. Each case sets values on the simulated Device and then asks the static helpers.
 * After SetScreenSize, DetectDimensions has to run before the new ratios are read.
 */
#include "foundation/screen/DrawingSettings.h"

#include <gtest/gtest.h>

#include "foundation/screen/DeviceProfiles.h"
#include "platform/device/Device.h"

namespace {

TEST(DrawingSettingsTest, RatiosAgainstTheDesignScreen) {
  EXPECT_EQ(DrawingSettings::WidthMultiplier(), 1.0f);
  EXPECT_EQ(DrawingSettings::HeightMultiplier(), 1.0f);
  EXPECT_EQ(DrawingSettings::ScaleMultiplier(), 1.0f);
  // Ratios are taken against 640 by 960 and the overall scale is the smaller one: 1080x1920 gives
  // 1.6875 and 2, so 1.6875, while 1536x2048 gives 2.4 and about 2.13, so 2.13.
  const struct {
    int width, height;
    float w, h, scale;
  } cases[] = {
      {1080, 1920, 1080 / 640.0f, 2.0f, 1080 / 640.0f},
      {1536, 2048, 2.4f, 2048 / 960.0f, 2048 / 960.0f},
      {1280, 1920, 2.0f, 2.0f, 2.0f},
  };
  for (const auto& c : cases) {
    engine::Device::SetScreenSize(c.width, c.height);
    DrawingSettings::DetectDimensions();
    EXPECT_FLOAT_EQ(DrawingSettings::WidthMultiplier(), c.w);
    EXPECT_FLOAT_EQ(DrawingSettings::HeightMultiplier(), c.h);
    EXPECT_FLOAT_EQ(DrawingSettings::ScaleMultiplier(), c.scale);
  }
}

TEST(DrawingSettingsTest, ScaleTypesAndFadeTexture) {
  // Width ratio 2 and height ratio 3 differ on purpose, so each scale type yields its own
  // rectangle. Both multiplies x and width by 2 but y and height by 3.
  engine::Device::SetScreenSize(1280, 960 * 3);
  DrawingSettings::DetectDimensions();
  const TWRect r{10, 20, 30, 40};
  EXPECT_EQ(DrawingSettings::Scale(r, TWScaleType::Width), (TWRect{20, 40, 60, 80}));
  EXPECT_EQ(DrawingSettings::Scale(r, TWScaleType::Height), (TWRect{30, 60, 90, 120}));
  EXPECT_EQ(DrawingSettings::Scale(r, TWScaleType::Both), (TWRect{20, 60, 60, 120}));
  EXPECT_EQ(DrawingSettings::Scale(r, TWScaleType::NoScale), r);
  EXPECT_EQ(DrawingSettings::Scale(r, static_cast<TWScaleType>(9)), r);
  // Repeated calls share one texture, and its pixel is applied once, not per call.
  const auto fade = DrawingSettings::FadeTexture();
  EXPECT_EQ(fade, DrawingSettings::FadeTexture());
  EXPECT_EQ(fade->Width(), 1);
  EXPECT_EQ(fade->GetPixel32(0, 0), (engine::Color32{0, 0, 0, 166}));
  EXPECT_EQ(fade->ApplyCount(), 1);
}

TEST(DeviceProfilesTest, ExactModelLookup) {
  // The match is case-sensitive: "Samsung" misses the "samsung" entry and falls back to the
  // device's own 321 dpi with both flags off. A listed dpi of 0 is returned as 0, without that
  // fallback.
  const struct {
    const char* model;
    float dpi;
    bool highEnd, throttle;
  } cases[] = {
      {"samsung GT-I9300", 200, true, false},
      {"Macmini5,1", 0, true, false},
      {"motorola MotoA953", 144, false, true},
      {"Samsung GT-I9300", 321, false, false},
  };
  engine::Device::SetDpi(321);
  for (const auto& c : cases) {
    engine::Device::SetModel(c.model);
    EXPECT_FLOAT_EQ(DeviceProfiles::GetDeviceDPI(), c.dpi) << c.model;
    EXPECT_EQ(DeviceProfiles::IsCurrentDeviceHighEnd(), c.highEnd) << c.model;
    EXPECT_EQ(DeviceProfiles::IsCurrentDeviceRequiringFPSThrottle(), c.throttle) << c.model;
  }
  EXPECT_EQ(DeviceProfiles::Profiles().size(), 7u);
}

}  // namespace
