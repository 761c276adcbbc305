#pragma once
// The game scene's real menus, past the main menu's loading bar, with the model registry
// and a main camera (the menus' models are made from the one and stand before the
// other), the garage's tests' balances and a rewarded video that is always watched (or
// counted and refused).

#include <string>

#include "menus/NMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "scenes/menus/MenuSceneContent.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/WidgetClicks.h"

namespace menus_testing {

class GarageFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RegisterScene("Menus", [](engine::Scene& scene) {
      scene.CreateGameObject("CharacterBikeManager")->AddComponent<KVRCharaceBikeManager>();
      engine::GameObject* camera = scene.CreateGameObject("Main Camera");
      camera->SetTag(engine::Camera::kMainCameraTag);
      camera->AddComponent<engine::Camera>();
      camera->AddComponent<engine::AudioSource>();  // the music's source
      scenes::BuildMenus(scene);
    });
    LoadScene("Menus");
    StepFrames(60 * 6 + 30);  // the first show's loading bar
    menus = NMenuManager::Manager;
    NMenuManager::ShowRewardVideo = [this](NMenuManager::RewardVideoCallback done) {
      ++videosAsked;
      done(videoWatched);
    };
    NMenuManager::AttemptShowVideo = [this](NMenuManager::RewardVideoCallback done) {
      ++offersAsked;
      done(false);
    };
  }

  void SetBalance(int coins, int gems) {
    GameData::SetCoinsToSpend(coins);
    PlayerData::SetCoins(coins);
    GameData::GemsToSpend = gems;
    PlayerData::SetGems(gems);
  }

  bool Shows(const std::string& text) const {
    return engine::testing::TextQuad(engine::testing::ScreenQuads(), text) != nullptr;
  }

  NMenuManager* menus = nullptr;
  bool videoWatched = true;
  int videosAsked = 0;
  int offersAsked = 0;
};

}  // namespace menus_testing
