#pragma once
// A game process with the advertising stand-in under the test's script: an empty
// scene, an in-memory preference store, a key document of the test's own (no
// consent server unless the test gives one, so nothing leaves the machine) and the
// device online.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/device/Device.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MemoryStore.h"
#include "tests/support/TempFolder.h"

namespace adtest {

using engine::ads::AdFormat;
using Network = engine::ads::ScriptedAdNetwork;

inline std::string KeysWith(const std::string& consentServer) {
  return std::string("{\"AdMob\":{") + "\"AndroidApplicationKey\":\"app~1\"," +
         "\"AndroidBannerKey\":\"unit/banner\"," +
         "\"AndroidInterstitialKey\":{\"DeathScreen\":\"unit/death\",\"MainMenu\":\"unit/menu\"}," +
         "\"AndroidRewardKey\":\"unit/reward\"," + "\"AndroidNativeUnifiedKey\":\"unit/unified\"," +
         "\"AndroidNativeKey\":\"unit/custom\"" +
         (consentServer.empty() ? "" : ",\"ConsentServer\":\"" + consentServer + "\"") + "}}";
}

class AdsFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    store = engine::testing::InstallMemoryStore();
    WriteKeys(KeysWith(""));
    Network::SetMode(Network::Mode::Scripted);
    engine::Device::SetReachability(engine::NetworkReachability::ViaLocalNetwork);
    LoadEmptyScene();
  }
  void TearDown() override {
    engine::Resources::Reset();
    EngineFixture::TearDown();
  }
  void WriteKeys(const std::string& document) {
    std::filesystem::create_directories(folder.Path("res"));
    std::ofstream(folder.Path("res/Keys.json")) << document;
    engine::Resources::SetRoot(folder.Path("res"));
  }
  // Steps `seconds` of real time in frames of 0.1 s.
  void StepSeconds(float seconds) { StepFrames(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }

  engine::testing::TempFolder folder;
  engine::MemoryPreferenceStore* store = nullptr;
  engine::ConsoleCapture console;
};

}  // namespace adtest
