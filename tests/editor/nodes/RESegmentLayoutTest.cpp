// Laying a segment's tiles out one after another, and moving them.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editor/models/RESegmentInstance.h"
#include "editor/models/RETileData.h"
#include "editor/nodes/RESegmentLayout.h"
#include "editor/nodes/RETileInstance.h"
#include "platform/core/StaticState.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/VectorExpect.h"

namespace {

using namespace DazIvoz;
using engine::Vector3;
using engine::testing::ExpectNear;

// Checks how RESegmentLayout places the tile nodes of one segment and keeps them in step with it.
// Tiles are added to the segment first, then a layout is built on it and added to the scene, and
// the tests read the local positions of the tile meshes. Later changes go through the layout or
// straight into the models, and the placement has to follow without a further call.
class RESegmentLayoutTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    engine::StaticState::ResetAll();
    NodeFixture::SetUp();
  }
  std::shared_ptr<RETileData> Tile(enCellType type) {
    auto tile = std::make_shared<RETileData>();
    tile->SetType(type);
    segment.AddTileToSegment(tile);
    return tile;
  }
  // The position is local, so the offset given to _AddToScene is not part of it. The tests call
  // this only after that step.
  Vector3 Placed(const RESegmentLayout& layout, std::size_t i) {
    return layout.TileNodes[i]->TileMesh->transform().localPosition();
  }

  // Layouts are locals of the test bodies, so they are gone before the segment they refer to.
  RESegmentInstance segment;
};

TEST_F(RESegmentLayoutTest, TilesFollowOneAnotherAndEachHillLowersTheRest) {
  for (enCellType type : {enCellType::Run, enCellType::Hill_Down, enCellType::Run,
                          enCellType::Hill_Down, enCellType::Run}) {
    Tile(type);
  }
  RESegmentLayout layout(segment);
  layout._AddToScene(nullptr, {0, 0, 100});
  // A hill stands at the height it is reached at and lowers only what follows by 10: the hills at
  // 1 and 3 give 0, 0, -10, -10, -20.
  const float heights[] = {0, 0, -10, -10, -20};
  for (std::size_t i = 0; i < 5; ++i) {
    ExpectNear(Placed(layout, i), {0, heights[i], static_cast<float>(i) * 39.99f});
  }
  ExpectNear(layout._GetWorldPosition(), {0, 0, 100});
  EXPECT_EQ(layout._GetPolyCountIncludingChildren(), 5 * 12);
}

TEST_F(RESegmentLayoutTest, MovingATileKeepsItsNodeMarksTheSegmentDirtyAndReLays) {
  Tile(enCellType::Hill_Down);
  Tile(enCellType::Run);
  RESegmentLayout layout(segment);
  layout._AddToScene(nullptr, Vector3::zero());
  ExpectNear(Placed(layout, 1), {0, -10, 39.99f});
  // Kept to show that the move reorders the existing node instead of building a new one.
  RETileInstance* run = layout.TileNodes[1].get();
  segment.SetIsDirty(false);

  layout.MoveTileUpList(*run);
  EXPECT_TRUE(segment.IsDirty());
  EXPECT_EQ(layout.TileNodes[0].get(), run);
  ExpectNear(Placed(layout, 0), {0, 0, 0});
  // The hill is now second with no hill before it, so it rises from -10 to 0.
  ExpectNear(Placed(layout, 1), {0, 0, 39.99f});

  segment.SetIsDirty(false);
  layout.MoveTileUpList(*run);  // already first: nothing to move
  EXPECT_FALSE(segment.IsDirty());
}

TEST_F(RESegmentLayoutTest, ATypeChangeSwapsTheMeshAndReLaysTheSegment) {
  auto first = Tile(enCellType::Run);
  Tile(enCellType::Run);
  segment.SetSegmentLocation(SegmentSpawnLoc::Park);
  RESegmentLayout layout(segment);
  layout._AddToScene(nullptr, Vector3::zero());
  EXPECT_EQ(layout.TileNodes[0]->TileMesh->name(), "Env/Park/Park_Pavement");
  first->SetType(enCellType::Hill_Down);
  // The hill mesh comes from the city set even though the segment lies in the park.
  EXPECT_EQ(layout.TileNodes[0]->TileMesh->name(), "Env/NewYork/KVR_Tile_Hill");
  ExpectNear(Placed(layout, 1), {0, -10, 39.99f});

  // Back in the city the Run tile that is left shows the city straight.
  segment.SetSegmentLocation(SegmentSpawnLoc::City);
  EXPECT_EQ(layout.TileNodes[1]->TileMesh->name(), "Env/NewYork/KVR_Tile_Straight");
  // Swapping the mesh for the new location must not lose the drop of 10 behind the hill.
  ExpectNear(Placed(layout, 1), {0, -10, 39.99f});
}

}  // namespace
