#pragma once
// A run under way on the flat track, with a menu manager that records what the run asks
// of it, and helpers that put obstacles and coins in the car's way.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "run/track/Coin.h"
#include "shared/progress/Achievements.h"
#include "shared/progress/GameData.h"
#include "tests/run/player/PlayerRunFixture.h"
#include "tests/run/player/RecordingMenus.h"

namespace runtest {

using engine::Vector3;

class CollisionFixture : public PlayerRunFixture {
 protected:
  void SetUp() override {
    PlayerRunFixture::SetUp();
    menus = engine::GameObject::Create("menus")->AddComponent<RecordingMenus>();
    StartRun();
    GameData::InCutscene = false;
    follow->lerping = false;
    StepFrames(2);  // the first frame lifts the car off the menu's stand onto the road
  }

  // An obstacle root (tagged rootTag) with one box collider child (tagged tag) at `at`.
  engine::GameObject* Obstacle(Vector3 at, Vector3 size, int layer, const std::string& tag,
                               const std::string& rootTag = "Untagged") {
    engine::GameObject* root = engine::GameObject::Create("obstacle");
    root->SetTag(rootTag);
    root->transform().SetPosition(at);
    engine::GameObject* body = engine::GameObject::Create("body");
    body->transform().SetParent(&root->transform(), false);
    body->SetTag(tag);
    body->SetLayer(layer);
    body->AddComponent<engine::BoxCollider>(Vector3(), size);
    return root;
  }

  Coin* PlaceCoin(Vector3 at, stCell& cell) {
    Coin* coin = engine::GameObject::Create("coin")->AddComponent<Coin>();
    coin->Activate(at, nullptr, 0.0f);
    cell.m_Coins.emplace_back(coin);
    return coin;
  }

  stCell& Cell() { return *GameData::PlayerCurrentCell.lock(); }
  bool Dead() const { return player->currentPlayerState == PlayerState::Dead; }

  // The progress of the crash achievements, which every crash reported adds to.
  static float CrashCount() {
    float sum = 0.0f;
    for (const Achievements& a : Achievements::AchievementsArray) {
      if (a.Type() == AchievementType::Crash)
        sum += a.Progress();
    }
    return sum;
  }

  RecordingMenus* menus = nullptr;
};

}  // namespace runtest
