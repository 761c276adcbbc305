// The editor controller as the nodes' host: what the workspace shows in the 3D view, and
// the selected node editing with the frame's keys.
#include <gtest/gtest.h>

#include <memory>

#include "editor/REMain.h"
#include "editor/nodes/REObstacleInstance.h"
#include "tests/editor/StartEditor.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/ScopedComponent.h"
#include "tests/support/VectorExpect.h"

namespace {

using namespace DazIvoz;
using DazIvoz::testing::Keys;
using engine::testing::ExpectNear;

// Starts an editor, puts segments and tiles into its workspace and checks the nodes it builds for
// them. The tests share the model objects (RESegmentInstance, RETileData) with the editor, while
// the nodes belong to its m_SegmentLayouts and m_LooseTileNodes and go when their tile or segment
// leaves. Calls on the editor such as DeleteTile act at once. Moves and removals asked of a tile
// node are queued and take effect in RunPendingGUIOperations(), which the tests call themselves.
class REMainNodesTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    editor_ = DazIvoz::testing::StartEditorWithoutDownload([this] { StepFrames(1); });
  }
  void TearDown() override {
    // The editor has to go before the check, since it is the current host for as long as it lives,
    // and before the base fixture takes down what it runs on.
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
  // Both positions are copies, so the third tile below is measured from where the first one stood
  // before it was added.
  const engine::Vector3 first = nodes[0]->_GetWorldPosition();
  const engine::Vector3 second = nodes[1]->_GetWorldPosition();
  // Tiles follow each other along z at 39.99 apiece, which puts the third at 79.98. Tiles of the
  // default type leave the height unchanged.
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
  // The node belongs to the editor, so this reference must not be used once the tile has left the
  // workspace.
  REObstacleInstance& obstacle = *editor().m_LooseTileNodes.front()->EditorObstacles.front();
  REEditorHost::Current()->SetSelectedHeirarchyObject(obstacle);
  EXPECT_TRUE(editor().IsObjectSelected(static_cast<const REBaseInstance&>(obstacle)));

  // Both loops hold the same key for 30 steps of 1/60, half a second in all. Only the text field
  // flag differs, so it alone accounts for the obstacle staying at 0 here and passing 1 below.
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

// Two segments in the master list and the workspace, both holding the tile.
class REMainNodesLevelTest : public REMainNodesTest {
 protected:
  void SetUp() override {
    REMainNodesTest::SetUp();
    for (auto* segment : {&first, &second}) {
      *segment = std::make_shared<RESegmentInstance>();
      editor().m_MasterSegments.push_back(*segment);
    }
    shared->SetType(enCellType::Hill_Down);
    shared->CreateNewObstacle();
    editor().m_MasterTiles = {shared, other};
    // The first segment becomes shared, other, shared and the second just shared. One tile's data
    // thus stands behind three nodes, two of them in the same segment, so a node cannot be told by
    // its data alone.
    first->AddTileToSegment(shared);
    first->AddTileToSegment(other);
    first->AddTileToSegment(shared);
    second->AddTileToSegment(shared);
    editor().AddToWorkspace(first);
    editor().AddToWorkspace(second);
    // Cleared last, so that a dirty segment in a test is the work of that test's own operation.
    first->SetIsDirty(false);
    second->SetIsDirty(false);
  }
  RESegmentLayout& layout(const std::shared_ptr<RESegmentInstance>& segment) {
    // LayoutOf() gives null for a segment that has been deleted, so this helper is only for
    // segments still laid out.
    return *editor().LayoutOf(*segment);
  }

  std::shared_ptr<RESegmentInstance> first, second;
  std::shared_ptr<RETileData> shared = std::make_shared<RETileData>();
  std::shared_ptr<RETileData> other = std::make_shared<RETileData>();
};

TEST_F(REMainNodesLevelTest, DeletingATileTakesItsNodesOutOfEveryLaidOutSegment) {
  // The selected obstacle sits on the segment's third node, one of those about to go, so the
  // selection has to be emptied too.
  REEditorHost::Current()->SetSelectedHeirarchyObject(
      *layout(first).TileNodes[2]->EditorObstacles.front());
  editor().DeleteTile(shared);
  // The first segment loses places 0 and 2 and keeps the one between. The second loses its only
  // tile but stays laid out, with no nodes.
  ASSERT_EQ(layout(first).TileNodes.size(), 1u);
  EXPECT_EQ(layout(first).TileNodes[0]->Data, other);
  EXPECT_TRUE(layout(second).TileNodes.empty());
  EXPECT_TRUE(first->IsDirty());
  EXPECT_TRUE(second->IsDirty());
  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());
  // The hill that went took its drop with it.
  EXPECT_NEAR(layout(first).TileNodes[0]->TileMesh->transform().localPosition().y, 0.0f, 1e-4f);
  // No node hears the deleted tile any more.
  EXPECT_TRUE(shared->OnTileTypeChanged.Empty());
  EXPECT_TRUE(shared->OnObstacleCreated.Empty());
  // The test still owns the deleted tile. Changing it now would call into a destroyed node if a
  // subscription had been left behind.
  shared->SetType(enCellType::Run);
  shared->CreateNewCoinSet();
}

TEST_F(REMainNodesLevelTest, DeletingASegmentDropsItsNodesAndTheirSubscriptions) {
  REEditorHost::Current()->SetSelectedHeirarchyObject(*layout(second).TileNodes[0]);
  editor().DeleteSegment(second);
  EXPECT_EQ(editor().LayoutOf(*second), nullptr);
  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());
  EXPECT_EQ(editor().m_MasterSegments, std::vector{first});
  // Sharing a tile with the deleted segment is no change to this one, so it has nothing to save.
  EXPECT_FALSE(first->IsDirty());

  editor().DeleteSegment(first);
  // The shared tile had nodes in both segments, so its list of listeners can be empty only once
  // the second deletion is done.
  EXPECT_TRUE(shared->OnTileTypeChanged.Empty());
  EXPECT_TRUE(other->OnTileTypeChanged.Empty());
  // Changes to the tiles that outlive the segments reach no node that is gone.
  shared->SetType(enCellType::Run);
  shared->Obstacles.front()->SetObsType(KDObstacleType::TAXI);
  shared->CreateNewPowerup();
}

TEST_F(REMainNodesLevelTest, MovingATileFromItsNodeReordersTheLayoutNextFrameAndDirties) {
  RETileInstance* otherNode = layout(first).TileNodes[1].get();
  otherNode->MoveUpParentSegmentList();
  EXPECT_EQ(first->Tiles()[1], other);  // queued, not yet done
  editor().RunPendingGUIOperations();
  EXPECT_EQ(first->Tiles(), (std::vector{other, shared, shared}));
  // The move reorders the existing nodes instead of building new ones, which is why otherNode
  // stays usable through the moves that follow.
  EXPECT_EQ(layout(first).TileNodes[0].get(), otherNode);
  EXPECT_TRUE(first->IsDirty());
  EXPECT_FALSE(second->IsDirty());
  EXPECT_NEAR(otherNode->TileMesh->transform().localPosition().z, 0.0f, 1e-4f);

  first->SetIsDirty(false);
  // Both moves are queued before either runs. The second has to start from where the first left
  // the tile, going 0 to 1 and then 1 to 2; worked out from the place at the time of the call, it
  // would start from 0 again.
  otherNode->MoveDownParentSegmentList();
  otherNode->MoveDownParentSegmentList();
  editor().RunPendingGUIOperations();
  EXPECT_EQ(first->Tiles(), (std::vector{shared, shared, other}));
  EXPECT_EQ(layout(first).TileNodes[2].get(), otherNode);
  EXPECT_TRUE(first->IsDirty());
  // Each hill lowers what follows it.
  EXPECT_NEAR(otherNode->TileMesh->transform().localPosition().y, -20.0f, 1e-4f);

  // A move queued before its segment leaves the workspace finds nothing to move.
  otherNode->MoveUpParentSegmentList();
  // This destroys the segment's nodes, so otherNode must not be used from here on.
  editor().RemoveFromWorkspace(first);
  editor().RunPendingGUIOperations();
  EXPECT_EQ(first->Tiles(), (std::vector{shared, shared, other}));
}

TEST_F(REMainNodesLevelTest, AnObstacleShowsItsEndPoseOnlyWhileSelected) {
  REObstacleInstance& obstacle = *layout(second).TileNodes[0]->EditorObstacles.front();
  REEditorHost::Current()->SetSelectedHeirarchyObject(obstacle);
  shared->Obstacles.front()->SetEndPosition({0, 0, 10});
  editor().UpdateSelectedNodes(1.0f / 60.0f, REKeys{});
  ASSERT_NE(obstacle.ObstacleEndMesh, nullptr);
  ExpectNear(obstacle.ObstacleEndMesh->transform().localPosition(), {0, 0, 10});

  // Selecting something else is losing the focus: the end copy goes.
  editor().SetSelectedHeirarchyObject(first);
  EXPECT_EQ(obstacle.ObstacleEndMesh, nullptr);
  REEditorHost::Current()->SetSelectedHeirarchyObject(obstacle);
  editor().UpdateSelectedNodes(1.0f / 60.0f, REKeys{});
  ASSERT_NE(obstacle.ObstacleEndMesh, nullptr);
  // Unselecting is the second way to lose the focus, and it has to remove the end copy just as
  // selecting something else does.
  editor().UnselectObjectIfSelected(obstacle);
  EXPECT_EQ(obstacle.ObstacleEndMesh, nullptr);
}

TEST_F(REMainNodesLevelTest, RemovingATileNodeFromItsSegmentTakesOnlyThatPlace) {
  RETileInstance* last = layout(first).TileNodes[2].get();
  REEditorHost::Current()->SetSelectedHeirarchyObject(*last);
  last->RemoveFromParentSegment();
  editor().RunPendingGUIOperations();
  // Places 0 and 2 hold the same tile data. A removal that searched by data would take place 0 and
  // leave other, shared.
  EXPECT_EQ(first->Tiles(), (std::vector{shared, other}));
  ASSERT_EQ(layout(first).TileNodes.size(), 2u);
  EXPECT_TRUE(first->IsDirty());
  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());

  // A loose tile has no segment: nothing is queued.
  editor().AddToWorkspace(other);
  editor().m_LooseTileNodes.front()->MoveUpParentSegmentList();
  EXPECT_TRUE(editor().PendingGUIOperations.empty());
}

}  // namespace
