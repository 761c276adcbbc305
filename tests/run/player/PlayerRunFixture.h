#pragma once
// A run on a flat authored track: a straight chain of cells running North from the
// origin over one walkable ground box, a registry over bare car and wing templates, the
// main camera with its follow, the run controller and the player. The player is stepped
// once a frame by a small driver, as the run controller does while a run plays.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "run/camera/csSmoothFollow.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/player/KVRCharaceBikeManager.h"
#include "run/player/PlayerMovement.h"
#include "run/track/stCell.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/run/player/FlatTrack.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace runtest {

class PlayerRunFixture : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Resources::SetRoot(folder_.Root());
    for (const char* p : KVRBikeCharacterPrefabPaths::kCharacters)
      WriteTemplate(p);
    for (const char* p : KVRBikeCharacterPrefabPaths::kBikes)
      WriteTemplate(p);
    engine::Scene& scene = LoadEmptyScene();
    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    cam->AddComponent<engine::Camera>();
    follow = cam->AddComponent<csSmoothFollow>();
    scene.CreateGameObject("Registry")->AddComponent<KVRCharaceBikeManager>();
    dash = scene.CreateGameObject("run")->AddComponent<csVellDash>();
    dash->SetEnabled(false);  // the chain is laid by hand
    player = scene.CreateGameObject("player")->AddComponent<GamePlayer>();
    ground = scene.CreateGameObject("ground");
    ground->SetLayer(GamePlayer::WALKABLE_LAYER);
    ground->AddComponent<engine::BoxCollider>(engine::Vector3(0, -0.5f, 180),
                                              engine::Vector3(20, 1, 420));
    LayCells(10);
    StepFrames(1);  // starts
  }

  void WriteTemplate(const char* path) {
    const std::filesystem::path file = folder_.Path(std::string(path) + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"template": 1})";
  }

  void LayCells(int count) { LayStraightCells(*dash, count); }

  // Starts a run and drives the player every frame from then on.
  void StartRun() {
    GameData::GameState = GameState::Playing;
    player->CreatePlayer();
    struct Driver : engine::Component {
      GamePlayer* driven = nullptr;
      void Update() override { driven->OnUpdate(); }
    };
    player->gameObject().AddComponent<Driver>()->driven = player;
  }

  engine::Transform& car() { return *player->PlayerTransform(); }
  PlayerMovement& movement() { return *player->playerMovement; }

  engine::testing::TempFolder folder_{false};
  csSmoothFollow* follow = nullptr;
  csVellDash* dash = nullptr;
  GamePlayer* player = nullptr;
  engine::GameObject* ground = nullptr;
};

}  // namespace runtest
