#pragma once
// The game scene loaded for the front end's tests, with its menu manager at hand.

#include <gtest/gtest.h>

#include "menus/NMenuManager.h"
#include "progress/PlayerData.h"
#include "scenes/GameScenes.h"
#include "tests/support/EngineFixture.h"

namespace menus_testing {

// A little over the menus' 0.4 s slides.
inline constexpr int kSlideFrames = 30;

class GameSceneMenus : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PlayerData::SetCompletedTutorial(true);
    RegisterScene(scenes::kMain, &scenes::BuildMain);
  }

  // Tests set the profile and the device first, then load.
  void Load() {
    LoadScene(scenes::kMain);
    StepFrames(2);
    menus = NMenuManager::Manager;
    ASSERT_NE(menus, nullptr);
  }

  NMenuManager* menus = nullptr;
};

}  // namespace menus_testing
