// Work a panel queues for the next frame names a node; the node may be gone by then (a
// delete answered by the level server drops a tile's or a segment's nodes between one
// frame's GUI pass and the next frame). Such work is dropped: it neither touches the
// freed node nor selects it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/REMain.h"
#include "editor/nodes/REObstacleInstance.h"
#include "tests/editor/EditorSceneFixture.h"

namespace {

using namespace DazIvoz;

// What is shown and selected when the control is clicked.
enum class Shown { Tile, Obstacle, ObstacleCoinSet, TileInSegment, Segment };

struct QueuedCase {
  const char* name;
  Shown setup;
  const char* click;
  bool deleteSegment;  // else the tile
};

void PrintTo(const QueuedCase& c, std::ostream* os) {
  *os << c.name;
}

class REMainQueuedWorkTest : public DazIvoz::testing::EditorSceneFixture,
                             public ::testing::WithParamInterface<QueuedCase> {
 protected:
  void Prepare(Shown setup) {
    if (setup == Shown::TileInSegment || setup == Shown::Segment) {
      MakeBridgeInSegment();
      editor().UnselectAllObjects();
      ASSERT_EQ(editor().m_SegmentLayouts.size(), 1u);
      if (setup == Shown::TileInSegment)
        editor().SetSelectedHeirarchyObject(*editor().m_SegmentLayouts[0]->TileNodes.at(0));
      return;
    }
    Click("New Tile");
    Type("name", "Bridge", "Create Tile");
    Click("Create", "Create Tile");
    Settle();
    if (setup == Shown::Tile)
      return;
    Click("+ Obstacle");
    Click("Obstacle: BUS");
    if (setup == Shown::Obstacle)
      return;
    Click("Add Coin Set");
    Click("+");
    Click("Coin Set (0.0, 0.5, 0.0)");
  }
};

TEST_P(REMainQueuedWorkTest, WorkForANodeDroppedBeforeItRunsIsDropped) {
  const QueuedCase& c = GetParam();
  Prepare(c.setup);
  if (c.setup == Shown::Segment)
    editor().UnselectAllObjects();
  const std::shared_ptr<RETileData> tile = editor().GetTileByName("Bridge");
  ASSERT_NE(tile, nullptr);
  const std::size_t obstacles = tile->Obstacles.size();

  gui().Click(c.click);
  engine::gui::RunPass();
  ASSERT_EQ(gui().missed(), 0) << "no control '" << c.click << "'";
  ASSERT_FALSE(editor().PendingGUIOperations.empty()) << "the click queues its work";
  // The server's answer to a delete arrives before the next frame.
  if (c.deleteSegment)
    editor().OnDeleteResponse("New Segment 0", false);
  else
    editor().OnDeleteResponse("Bridge", true);
  StepFrames(1);

  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty()) << "nothing gone may be selected";
  EXPECT_EQ(tile->Obstacles.size(), obstacles) << "nothing reached the tile through its node";
  // The frames after draw and follow the selection as usual.
  Pass();
  Pass();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, REMainQueuedWorkTest,
    ::testing::Values(
        QueuedCase{"addAnObstacle", Shown::Tile, "+ Obstacle", false},
        QueuedCase{"addACoinSet", Shown::Tile, "+ Coin Set", false},
        QueuedCase{"removeTheTileFromTheWorkspace", Shown::Tile, "Remove Tile From Workspace",
                   false},
        QueuedCase{"unselectTheTile", Shown::Tile, "_", false},
        QueuedCase{"selectTheTilesRow", Shown::Tile, "Bridge", false},
        QueuedCase{"removeAnObstacle", Shown::Obstacle, "Remove Obstacle from Tile", false},
        QueuedCase{"removeAnObstaclesCoinSet", Shown::ObstacleCoinSet, "Remove Coin", false},
        QueuedCase{"moveATileUpItsSegment", Shown::TileInSegment, "Move Up List", true},
        QueuedCase{"removeATileFromItsSegment", Shown::TileInSegment, "Remove Tile From Segment",
                   true},
        QueuedCase{"selectTheSegmentsRow", Shown::Segment, "New Segment 0", true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
