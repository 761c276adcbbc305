#pragma once
// A game scene as far as segment choice needs it: the run controller with its player, and a
// stand-in for the run controller's frame that ticks the segment clocks first thing. The random
// source is seeded and frames are fixed, so every choice repeats.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"
#include "run/track/KDSegmentManager.h"
#include "shared/progress/GameData.h"
#include "tests/support/EngineFixture.h"

namespace segment_fixture {

using Manager = KDSegmentManager;
using Segment = KDSegmentManager::KDSegment;
using SegmentList = KDSegmentManager::SegmentList;

// The run controller's frame, as far as the segment clocks go.
class SegmentClock : public engine::Component {
 protected:
  void Update() override { KDSegmentManager::Update(); }
};

// A segment of `tiles` fresh tiles (named "<name> <i>"), as the loader makes them.
inline std::shared_ptr<Segment> MakeSegment(const std::string& name, float min = 0.0f,
                                            float max = 0.0f, float lock = 0.0f, int tiles = 1) {
  auto segment = std::make_shared<Segment>();
  segment->Name = name;
  segment->MinSpawnDistance = min;
  segment->MaxSpawnDistance = max;
  segment->TimeUntilNextAllowed = lock;
  for (int i = 0; i < tiles; ++i) {
    auto tile = std::make_shared<TWTile>();
    tile->Name = name + " " + std::to_string(i);
    segment->Definitions.push_back(tile);
  }
  return segment;
}

class SegmentManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Random::InitState(20240611u);
    LoadEmptyScene("main");
    engine::GameObject* run = engine::GameObject::Create("Run");
    run->AddComponent<SegmentClock>();
    auto* dash = run->AddComponent<csVellDash>();
    // Only the holder of the player: the clock above steps the segment timers, so the
    // controller's own start-up and frame stay off.
    dash->SetEnabled(false);
    player = engine::GameObject::Create("Player")->AddComponent<GamePlayer>();
    dash->m_GamePlayer = player;
    player->currentPlayerState = PlayerState::Running;
    GameData::GameState = GameState::Playing;
    GameData::CurrentSubTheme = enCellSubTheme::City;
  }

  // Files a one-tile segment into `list`.
  static std::shared_ptr<Segment> File(SegmentList& list, const std::string& name, float min = 0.0f,
                                       float max = 0.0f, float lock = 0.0f) {
    list.push_back(MakeSegment(name, min, max, lock));
    Manager::HasSortedLists = false;
    return list.back();
  }

  // One segment of every location, for every speed.
  static void FileOneOfEach() {
    File(Manager::CitySegments, "City");
    File(Manager::ParkSegments, "Park");
    File(Manager::GliderSegments, "Glider");
    File(Manager::GliderSegments2, "Glider2");
    File(Manager::BoostSegments, "Boost");
    File(Manager::FromCityTransitionSegments, "FromCity");
    File(Manager::FromParkTransitionSegments, "FromPark");
    File(Manager::MegaRampSegments, "MegaRamp");
    File(Manager::TutorialSegments, "Tutorial");
  }

  // Plays that many seconds of frames.
  void Play(float seconds) { StepFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  // The segments queued by one request of `count`, by the stamps on their tiles (one
  // name per segment of one tile), joined by commas; "" when nothing was queued.
  static std::string Next(int count = 1) {
    GameData::TileSpawnList.clear();
    Manager::AddSegments(count);
    std::string names;
    for (const auto& tile : GameData::TileSpawnList) {
      names += (names.empty() ? "" : ",") + tile->Segment;
    }
    return names;
  }

  GamePlayer* player = nullptr;
};

}  // namespace segment_fixture
