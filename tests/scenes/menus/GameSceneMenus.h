#pragma once
// The game scene loaded for the front end's tests: a returning player's profile unless
// the test changes it before loading, with the menu manager at hand.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/support/DiskProfile.h"
#include "tests/support/FakeHttpTransport.h"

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

  // No network: every web request gets an empty answer at once.
  void WithoutNetwork() { web = testsupport::FakeHttpTransport::Install(); }

  // A kill and the next start of the game on `profile`: the engine goes without its
  // quit hooks reaching the file, then the scene loads again from what was flushed
  // (without a network again).
  void KillAndRestart(engine::testing::DiskProfile& profile) {
    RestartProcess(profile);
    WithoutNetwork();
    PlayerData::SetCompletedTutorial(true);
    Load();
  }

  std::shared_ptr<testsupport::FakeHttpTransport> web;
};

}  // namespace menus_testing
