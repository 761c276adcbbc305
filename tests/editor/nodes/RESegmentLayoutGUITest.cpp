// The segment's poly window over tiles with meshes: the heaviest run of six tiles, what
// lies past the end counting nothing, and the frame step storing it in the segment.
#include <gtest/gtest.h>

#include <memory>

#include "editor/REMain.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/nodes/RESegmentLayout.h"
#include "tests/editor/StartEditor.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace DazIvoz;

class SegmentPolyWindowTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    editor_ = DazIvoz::testing::StartEditorWithoutDownload([this] { StepFrames(1); });
  }
  void TearDown() override {
    editor_.reset();
    NodeFixture::TearDown();
  }
  REMain& editor() { return **editor_; }

  std::unique_ptr<engine::testing::ScopedComponent<REMain>> editor_;
};

TEST_F(SegmentPolyWindowTest, TheHeaviestRunOfSixTilesIsStoredWithoutMarkingTheSegmentDirty) {
  auto segment = std::make_shared<RESegmentInstance>();
  editor().AddToWorkspace(segment);
  RESegmentLayout& layout = *editor().LayoutOf(*segment);
  EXPECT_EQ(layout.GetMaxPolys(6), 0) << "an empty segment";

  std::vector<std::shared_ptr<RETileData>> tiles;
  for (int i = 0; i < 8; ++i) {
    tiles.push_back(std::make_shared<RETileData>());
    segment->AddTileToSegment(tiles.back());
  }
  layout.SyncTiles();
  layout._AddToScene(nullptr, engine::Vector3::zero());
  const int tile = layout.GetPolysAtTileIndex(0);
  ASSERT_GT(tile, 0);
  EXPECT_EQ(layout.GetPolysAtTileIndex(-1), 0);
  EXPECT_EQ(layout.GetPolysAtTileIndex(8), 0);
  EXPECT_EQ(layout.GetMaxPolys(6), 6 * tile);
  EXPECT_EQ(layout.GetMaxPolys(20), 8 * tile) << "tiles past the end count nothing";

  // An obstacle on the last tile makes the last six the heaviest run.
  tiles.back()->CreateNewObstacle();
  const int obstacle = layout.TileNodes.back()->EditorObstacles.front()->_PolyCount;
  ASSERT_GT(obstacle, 0);
  EXPECT_EQ(layout.GetMaxPolys(6), 6 * tile + obstacle);

  // Looking at a segment is no edit: the count goes up with its next save, and a save
  // of another item does not rewrite it.
  segment->SetIsDirty(false);
  StepFrames(1);
  EXPECT_EQ(segment->MaxPolyCount(), 6 * tile + obstacle);
  EXPECT_FALSE(segment->IsDirty());
  EXPECT_NE(segment->ConstructJSONString().find("\"MaxPolyCount\":" +
                                                std::to_string(6 * tile + obstacle)),
            std::string::npos);
}

}  // namespace
