#pragma once
// The game scene loaded for the front end's tests, with its menu manager at hand.

#include <gtest/gtest.h>

#include <memory>

#include "menus/NMenuManager.h"
#include "platform/core/Engine.h"
#include "progress/PlayerData.h"
#include "scenes/GameScenes.h"
#include "tests/support/DiskProfile.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeHttpTransport.h"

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

  // No network: every web request gets an empty answer at once.
  void WithoutNetwork() { web = testsupport::FakeHttpTransport::Install(); }

  // A kill and the next start of the game on `profile`: the engine goes without its
  // quit hooks reaching the file, then the scene loads again from what was flushed
  // (without a network again).
  void KillAndRestart(engine::testing::DiskProfile& profile) {
    profile.Kill([] { engine::Engine::Shutdown(); });
    WithoutNetwork();
    EngineFixture::SetUp();
    PlayerData::SetCompletedTutorial(true);
    RegisterScene(scenes::kMain, &scenes::BuildMain);
    Load();
  }

  NMenuManager* menus = nullptr;
  std::shared_ptr<testsupport::FakeHttpTransport> web;
};

}  // namespace menus_testing
