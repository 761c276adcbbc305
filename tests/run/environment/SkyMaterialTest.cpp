// The track's sky read from the catalogue: the shipped one, and what a broken file gives.
#include "run/environment/SkyMaterial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/render/RenderSettings.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::RenderSettings;

class SkyMaterialTest : public engine::testing::EngineFixture {
 protected:
  // A sky file of the given text under a resources folder of the test's own.
  void Write(const std::string& text) {
    // The root moves only when a test writes its own sky, so a test that never calls this reads
    // the shipped one.
    engine::Resources::SetRoot(folder_.Root());
    const std::filesystem::path file = folder_.Path("Env/NewYork/Sky.json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  engine::testing::TempFolder folder_{false};
};

TEST_F(SkyMaterialTest, TheShippedSkyIsPalerAtTheHorizonWithCloudsRoundIt) {
  const auto sky = LoadSkyMaterial();
  ASSERT_NE(sky, nullptr);
  const engine::Color up = sky->GetColor(RenderSettings::kSkyColor);
  const engine::Color horizon = sky->GetColor(RenderSettings::kHorizonColor);
  EXPECT_GT(up.b, up.r) << "blue overhead";
  // Paler is measured as a larger sum of the three channels, so the horizon may differ in hue.
  EXPECT_GT(horizon.r + horizon.g + horizon.b, up.r + up.g + up.b);
  ASSERT_NE(sky->mainTexture(), nullptr);
  EXPECT_GT(sky->GetFloat(RenderSettings::kCloudHeight), 0.0f);
  EXPECT_GE(sky->GetFloat(RenderSettings::kCloudRepeat), 1.0f);
}

TEST_F(SkyMaterialTest, AMissingOrUnreadableSkyIsNoneAndSaysSo) {
  // An empty file, text that is not JSON, and valid JSON whose top level is a list instead of an
  // object. Each has to end in null with exactly one warning, and the capture is made anew in
  // every pass so counts do not add up.
  for (const char* text : {"", "not json", "[1, 2, 3]"}) {
    Write(text);
    engine::ConsoleCapture console;
    EXPECT_EQ(LoadSkyMaterial(), nullptr) << text;
    EXPECT_EQ(console.Count(engine::LogType::Warning), 1) << text;
  }
}

// A string for a colour, a colour with two parts, a string for a number and a number for a texture
// are each passed over on their own. The valid ground colour in the same file is still taken, and
// the sky is still created.
TEST_F(SkyMaterialTest, ValuesOfTheWrongKindKeepTheirDefaults) {
  Write(R"({"sky": "blue", "horizon": [1, 0.5], "ground": [0.2, 0.3, 0.4],
            "cloudHeight": "high", "clouds": 7})");
  const auto sky = LoadSkyMaterial();
  ASSERT_NE(sky, nullptr);
  EXPECT_EQ(sky->GetColor(RenderSettings::kSkyColor), engine::Color::Black());
  EXPECT_EQ(sky->GetColor(RenderSettings::kHorizonColor), engine::Color::Black());
  EXPECT_FLOAT_EQ(sky->GetColor(RenderSettings::kGroundColor).b, 0.4f);
  EXPECT_FLOAT_EQ(sky->GetFloat(RenderSettings::kCloudHeight), 20.0f);
  EXPECT_EQ(sky->mainTexture(), nullptr);
}

}  // namespace
