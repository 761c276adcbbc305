#pragma once
// Whole runs of the game scene, headless, on the shipped level data. A scenario lays the
// track it wants from the shipped tiles, starts a run through the menus' play button and
// drives the car with scripted moves at a chosen frame rate.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/NMenuManager.h"
#include "platform/core/SceneManager.h"
#include "platform/core/StaticState.h"
#include "platform/input/Touch.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "run/csVellDash.h"
#include "run/input/Swipe.h"
#include "run/player/GamePlayer.h"
#include "run/player/PlayerAnimation.h"
#include "run/player/PlayerMovement.h"
#include "run/track/KDObstacle.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "run/track/stCell.h"
#include "scenes/GameScenes.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/GameSceneFixture.h"
#include "tests/support/MemoryStore.h"

namespace scenario {

// On the engine fixture, or on the window's.
template <class Base = engine::testing::EngineFixture>
class ScenarioFixtureOn : public engine::testing::GameSceneFixtureOn<Base> {
 protected:
  using engine::testing::GameSceneFixtureOn<Base>::BootGameScene;
  using engine::testing::GameSceneFixtureOn<Base>::dash;
  using engine::testing::GameSceneFixtureOn<Base>::player;
  using Base::StepFrames;

  void SetUp() override {
    Base::SetUp();
    store = engine::testing::InstallMemoryStore();
  }

  // Boots the game scene on the main menu, with the tutorial done or still to do.
  void Boot(bool tutorialDone = true) {
    ASSERT_NO_FATAL_FAILURE(BootGameScene(tutorialDone));
    ASSERT_NE(NMenuManager::Manager, nullptr);
  }

  // The menus' play button.
  void Play() {
    NMenuManager::Manager->PlayGame();
    ASSERT_EQ(GameData::GameState, GameState::Playing);
  }

  // Relays the track from the origin: a plain start cell, then the named shipped tiles
  // in order; the segments carry on after them.
  void LayTrack(const std::vector<std::string>& tiles) {
    dash->DestroyAllCells();
    auto first = std::make_shared<stCell>(engine::Vector3::zero(), enCellDir::North,
                                          enCellType::Run, nullptr);
    dash->m_cells.push_back(first);
    GameData::TileSpawnList.clear();
    for (const std::string& name : tiles) {
      const auto found = TWTileLoader::m_Instance->dict.find(name);
      ASSERT_NE(found, TWTileLoader::m_Instance->dict.end()) << name;
      GameData::TileSpawnList.push_back(found->second);
    }
    // Enough queued that no segment is drawn before the named tiles are laid.
    while (GameData::TileSpawnList.size() <= csVellDash::kMaxQueuedTiles)
      GameData::TileSpawnList.push_back(TWTile::StraightEmpty);
    dash->CreateNewCellsIfNeeded(true);
    GameData::PlayerCurrentCell = first;
    GameData::PlayerTimer = 0.348f;
  }

  // The cell laid from the n-th named tile (0 is the first after the start cell).
  std::shared_ptr<stCell> TileCell(int n) const {
    for (const auto& cell : dash->m_cells) {
      if (cell->CellPosition.z == stCell::kLength * static_cast<float>(n + 1))
        return cell;
    }
    return nullptr;
  }

  // World z of the near face of the nearest obstacle of a kind on a cell, in a lane.
  float NearFace(const stCell& cell, float lane) const {
    float z = 1e9f;
    for (const auto& obstacle : cell.m_ObstacleList) {
      const engine::BoxCollider* box = obstacle->m_ObjectCollider.Get();
      if (box == nullptr || std::abs(box->bounds().center.x - lane) > 0.5f)
        continue;
      z = std::min(z, box->bounds().min().z);
    }
    return z;
  }

  engine::Transform& car() { return *player->PlayerTransform(); }
  float CarZ() { return car().position().z; }
  PlayerMovement& movement() { return *player->playerMovement; }
  bool Dead() const { return player->currentPlayerState == PlayerState::Dead; }
  float Frame() const { return 1.0f / static_cast<float>(fps); }

  void Drive(float seconds) { StepFrames(static_cast<int>(seconds * fps + 0.5f), Frame()); }
  // Drives until the car's front is `before` units short of z (or the car dies).
  void DriveTo(float z, float before = 0.0f) {
    for (int i = 0; i < fps * 60 && CarZ() < z - before && !Dead(); ++i)
      StepFrames(1, Frame());
  }

  // The moves, as the input manager hands the swipes and taps to the player.
  void Swipe(Swipe::SwipeDirection direction) { player->OnSwipeReceived(nullptr, direction); }
  void Left() { Swipe(Swipe::SwipeDirection::Left); }
  void Right() { Swipe(Swipe::SwipeDirection::Right); }
  void Jump() { Swipe(Swipe::SwipeDirection::Up); }
  void Slide() { Swipe(Swipe::SwipeDirection::Down); }
  void DoubleTap() { player->OnDoubleTap(nullptr, engine::Touch{}); }

  // Ends this "process" and starts a new one over the same saved store.
  void Restart() {
    const auto saved = *store;
    engine::StaticState::ResetAll();
    auto fresh = std::make_unique<engine::MemoryPreferenceStore>(saved);
    store = fresh.get();
    engine::PlayerPrefs::SetStore(std::move(fresh));
  }

  int fps = 60;
  engine::MemoryPreferenceStore* store = nullptr;
};

class ScenarioFixture : public ScenarioFixtureOn<> {};

}  // namespace scenario
