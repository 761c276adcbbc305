#pragma once
// The advertising stand-in under a test's script for the run-end screens: a key document
// with both interstitial placements, the scripted network, and the facade started.

#include <filesystem>
#include <fstream>

#include "menuservices/ads/Ads.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/assets/Resources.h"
#include "tests/menuservices/ads/AdsFixture.h"
#include "tests/support/TempFolder.h"

namespace runmenus_testing {

inline void StartAdverts(engine::testing::TempFolder& folder) {
  std::filesystem::create_directories(folder.Path("res"));
  std::ofstream(folder.Path("res/Keys.json")) << adtest::KeysWith("");
  engine::Resources::SetRoot(folder.Path("res"));
  engine::ads::ScriptedAdNetwork::SetMode(engine::ads::ScriptedAdNetwork::Mode::Scripted);
  TWPlugins::Ads::OnLoad();
}

}  // namespace runmenus_testing
