// The level the game ships must load through the real loaders without a single
// warning, and with nothing in it that the run would have to drop or work around.
#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "run/track/KDSegmentManager.h"
#include "run/track/leveldata/TWSegmentLoader.h"
#include "run/track/leveldata/TWTileLoader.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedComponent.h"

namespace {

using ShippedLevelLoadTest = engine::testing::EngineFixture;

TEST_F(ShippedLevelLoadTest, BothDocumentsLoadCleanlyAndFillTheRunsLists) {
  LoadEmptyScene();
  engine::ConsoleCapture console;
  engine::testing::ScopedComponent<TWTileLoader> tiles("Tiles");
  engine::testing::ScopedComponent<TWSegmentLoader> segments("Segments");
  ASSERT_TRUE(TWTileLoader::Load("ServerData_tiles"));
  ASSERT_TRUE(TWSegmentLoader::Load("ServerData_segments"));

  EXPECT_EQ(console.Count(engine::LogType::Warning), 0);
  EXPECT_EQ(console.Count(engine::LogType::Error), 0);
  EXPECT_GE(tiles->dict.size(), 60u);
  EXPECT_FALSE(KDSegmentManager::CitySegments.empty());
  EXPECT_FALSE(KDSegmentManager::TutorialSegments.empty());
  EXPECT_FALSE(KDSegmentManager::GliderSegments.empty());
  EXPECT_FALSE(KDSegmentManager::GliderSegments2.empty());
  EXPECT_FALSE(KDSegmentManager::BoostSegments.empty());
  EXPECT_FALSE(KDSegmentManager::FromCityTransitionSegments.empty());
  EXPECT_FALSE(KDSegmentManager::MegaRampSegments.empty());
  for (const auto& segment : KDSegmentManager::CitySegments) {
    EXPECT_FALSE(segment->Definitions.empty()) << segment->Name;
    for (const auto& tile : segment->Definitions)
      EXPECT_NE(tile, nullptr) << segment->Name;
  }
  // The loaders keep obstacles as written, so the level itself must give every obstacle
  // a path the track's movement can follow.
  for (const auto& [name, tile] : tiles->dict) {
    for (const auto& obstacle : tile->Obstacles) {
      EXPECT_FALSE(obstacle.PositionNodes.empty()) << name;
      EXPECT_TRUE(obstacle.NodeWrapMode == WrapMode::Once ||
                  obstacle.NodeWrapMode == WrapMode::Loop ||
                  obstacle.NodeWrapMode == WrapMode::PingPong)
          << name << ": " << ToString(obstacle.NodeWrapMode);
    }
  }
}

}  // namespace
