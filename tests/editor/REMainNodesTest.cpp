// The editor controller as the nodes' host: what the workspace shows in the 3D view, and
// the selected node editing with the frame's keys.
#include <gtest/gtest.h>

#include <memory>

#include "editor/REMain.h"
#include "editor/nodes/REObstacleInstance.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace DazIvoz;
using DazIvoz::testing::Keys;

class REMainNodesTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    // Testing mode keeps the first frame from asking the level server for the level.
    REMain::IsInTestingMode = true;
    editor_ = std::make_unique<engine::testing::ScopedComponent<REMain>>("Editor");
    StepFrames(1);
    REMain::IsInTestingMode = false;
  }
  void TearDown() override {
    editor_.reset();
    EXPECT_EQ(REEditorHost::Current(), nullptr);
    NodeFixture::TearDown();
  }
  REMain& editor() { return **editor_; }

  std::unique_ptr<engine::testing::ScopedComponent<REMain>> editor_;
};

TEST_F(REMainNodesTest, ASegmentInTheWorkspaceLaysOutItsTilesAndFollowsAnAddedOne) {
  EXPECT_EQ(REEditorHost::Current(), &editor());
  auto segment = std::make_shared<RESegmentInstance>();
  segment->AddTileToSegment(std::make_shared<RETileData>());
  segment->AddTileToSegment(std::make_shared<RETileData>());
  editor().AddToWorkspace(segment);
  ASSERT_EQ(editor().m_SegmentLayouts.size(), 1u);
  const auto& nodes = editor().m_SegmentLayouts.front()->TileNodes;
  ASSERT_EQ(nodes.size(), 2u);
  const engine::Vector3 first = nodes[0]->_GetWorldPosition();
  const engine::Vector3 second = nodes[1]->_GetWorldPosition();
  EXPECT_NEAR(second.z - first.z, 39.99f, 1e-3f);
  EXPECT_NEAR(second.y, first.y, 1e-4f);

  // The segment is the selection, so a new tile goes into it and gets a node.
  editor().AddToSegment(std::make_shared<RETileData>());
  ASSERT_EQ(editor().m_SegmentLayouts.front()->TileNodes.size(), 3u);
  EXPECT_NEAR(editor().m_SegmentLayouts.front()->TileNodes[2]->_GetWorldPosition().z - first.z,
              2 * 39.99f, 1e-3f);

  editor().RemoveFromWorkspace(segment);
  EXPECT_TRUE(editor().m_SegmentLayouts.empty());
}

TEST_F(REMainNodesTest, ASelectedObstacleMovesWithTheKeysButNotWhileTypingIntoAField) {
  auto tile = std::make_shared<RETileData>();
  tile->CreateNewObstacle();
  editor().AddToWorkspace(tile);
  ASSERT_EQ(editor().m_LooseTileNodes.size(), 1u);
  REObstacleInstance& obstacle = *editor().m_LooseTileNodes.front()->EditorObstacles.front();
  REEditorHost::Current()->SetSelectedHeirarchyObject(obstacle);
  EXPECT_TRUE(editor().IsObjectSelected(static_cast<const REBaseInstance&>(obstacle)));

  REKeys typing = Keys({REKey::W});
  typing.TextFieldFocused = true;
  for (int i = 0; i < 30; ++i)
    editor().UpdateSelectedNodes(1.0f / 60.0f, typing);
  EXPECT_NEAR(tile->Obstacles.front()->StartPosition().z, 0.0f, 1e-4f);

  for (int i = 0; i < 30; ++i)
    editor().UpdateSelectedNodes(1.0f / 60.0f, Keys({REKey::W}));
  EXPECT_GT(tile->Obstacles.front()->StartPosition().z, 1.0f);

  // Dropping the tile drops its nodes from the selection, so nothing points at them.
  editor().RemoveFromWorkspace(tile);
  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());
}

}  // namespace
