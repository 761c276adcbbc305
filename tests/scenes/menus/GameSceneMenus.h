#pragma once
// The game scene loaded for the front end's tests: a returning player's profile unless
// the test changes it before loading, with the menu manager at hand.

#include <gtest/gtest.h>

#include "tests/scenes/GameSceneFixture.h"

namespace menus_testing {

// A little over the menus' 0.4 s slides.
inline constexpr int kSlideFrames = 30;

class GameSceneMenus : public engine::testing::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    PlayerData::SetCompletedTutorial(true);
  }

  // Tests set the profile and the device first, then load.
  void Load() {
    LoadGameScene();
    ASSERT_NE(menus, nullptr);
  }
};

}  // namespace menus_testing
