// The editor's panels through the recorded GUI: rows that select on the next frame, the
// inspectors' buttons (add, remove, rename, move), the poly warning's limits and the
// live-device panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/REMain.h"
#include "editor/nodes/REObstacleInstance.h"
#include "editor/windows/NameDialogs.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "tests/editor/EditorSceneFixture.h"

namespace {

using namespace DazIvoz;

// Clicks, types and chooses in the recorded GUI as a user would, then checks what is drawn, what
// is selected and what the model holds. A pass draws the panels and takes the input, and the work
// a click asks for is queued until the next frame. The fixture's Click() carries on through that
// frame, while gui().Click() followed by RunPass() stops before it, which lets a test look in
// between. Settle() lets the level server's answers arrive, which creating and renaming depend on.
class REMainPanelsTest : public DazIvoz::testing::EditorSceneFixture {
 protected:
  // A tile made from the toolbox, loose in the workspace, selected from its row.
  RETileInstance& SelectNewTile(const std::string& name) {
    Click("New Tile");
    Type("name", name, "Create Tile");
    Click("Create", "Create Tile");
    Click(name);
    // The newest loose tile is last in the list. The reference holds only while that tile stays in
    // the workspace.
    RETileInstance& node = *editor().m_LooseTileNodes.back();
    EXPECT_TRUE(node._Selected);
    return node;
  }
};

TEST_F(REMainPanelsTest, ARowClickSelectsOnTheNextFrameAndItsInspectorFollows) {
  Click("New Tile");
  Click("Create", "Create Tile");
  RETileInstance& node = *editor().m_LooseTileNodes.back();
  // A tile new in the workspace is selected; the row click is then what selects it again.
  editor().UnselectAllObjects();
  // The recorder's own click is used here because the fixture's would also step the frame, and the
  // queued state could not be seen.
  gui().Click("New Tile 0");
  engine::gui::RunPass();
  EXPECT_FALSE(node._Selected) << "the click is queued, the pass draws on unchanged";
  StepFrames(1);
  EXPECT_TRUE(node._Selected);
  EXPECT_TRUE(Shows("Tile Inspector"));
  // The header's "_" unselects, again on the next frame.
  Click("_");
  EXPECT_FALSE(node._Selected);
  EXPECT_FALSE(Shows("Tile Inspector"));
}

TEST_F(REMainPanelsTest, TheTileInspectorAddsEachKindOfObjectWhichThenHasItsOwnInspector) {
  struct Kind {
    const char* add;
    const char* row;
    const char* inspector;
    const char* remove;
  };
  // The rows are the labels of freshly made objects, so they carry the defaults: type BUS,
  // CoinMultiplier and the position 0, 0.5, 0. A changed default needs a changed row here.
  const std::vector<Kind> kinds{
      {"+ Obstacle", "Obstacle: BUS", "Obstacle Inspector", "Remove Obstacle from Tile"},
      {"+ Powerup", "Powerup: CoinMultiplier", "Powerup Inspector", "Remove Powerup from Tile"},
      {"+ Coin Set", "Coin Set (0.0, 0.5, 0.0)", "Coin Set Inspector", "Remove Coin"},
      {"+ Coin Curve", "Coin Curve (0.0, 0.5, 0.0)", "Coin Curve Inspector", "Remove Coin"},
      {"+ Coin", "Coin (0.0, 0.5, 0.0)", "Coin Inspector", "Remove Coin from Tile"},
  };
  RETileInstance& tile = SelectNewTile("Bridge");
  auto data = tile.Data;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.add);
    Click(kind.add);
    data->SetIsDirty(false);
    EXPECT_EQ(CountInPanels(kind.row), 1) << "the tile opens to show its new object";
    Click(kind.row);
    EXPECT_TRUE(Shows(kind.inspector));
    EXPECT_FALSE(Shows("Tile Inspector"));
    Click(kind.remove);
    EXPECT_EQ(CountInPanels(kind.row), 0);
    EXPECT_FALSE(Shows(kind.inspector)) << "the removed object is no longer selected";
    EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());
    // The removal left nothing selected, and the add buttons are in the tile's inspector, so the
    // tile is selected again for the next kind.
    Click("Bridge");
  }
  EXPECT_TRUE(data->Obstacles.empty());
  EXPECT_TRUE(data->Powerups.empty());
  EXPECT_TRUE(data->CoinSetData.empty());
  EXPECT_TRUE(data->CoinCurveData.empty());
  EXPECT_TRUE(data->CoinData.empty());
}

TEST_F(REMainPanelsTest, InspectorFieldsEditTheModelAndShowWhatTheKeysChanged) {
  RETileInstance& tile = SelectNewTile("Bridge");
  Click("+ Obstacle");
  Click("Obstacle: BUS");
  auto obstacle = tile.Data->Obstacles.front();
  // Adding the obstacle changed the tile, so the flag is cleared to show what choosing a type does
  // by itself.
  tile.Data->SetIsDirty(false);
  gui().Choose("type", "BUS");
  Pass();
  EXPECT_FALSE(tile.Data->IsDirty()) << "choosing the type it has changes nothing";
  gui().Choose("type", "TAXI");
  Pass();
  EXPECT_EQ(obstacle->ObsType(), KDObstacleType::TAXI);
  EXPECT_TRUE(tile.Data->IsDirty());
  Type("Speed", "3.5", "");
  EXPECT_FLOAT_EQ(obstacle->Speed(), 3.5f);
  // The keys move the model; the position fields show it at the next pass.
  obstacle->SetStartPosition({1.5f, 0.0f, 12.0f});
  obstacle->SetEndPosition({1.5f, 0.0f, 12.0f});
  engine::gui::RunPass();
  std::vector<std::string> texts;
  for (const auto& record : gui().records())
    if (record.kind == "text")
      texts.push_back(record.text);
  // The z of 12 is drawn as "12", without the decimal that positions have in the row labels.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "12"), texts.end());

  // The obstacle is selected at this point. Going back to the tile brings back its inspector and
  // the add buttons.
  Click("Bridge");
  Click("+ Powerup");
  Click("Powerup: CoinMultiplier");
  Type("spawn chance", "12.5", "");
  EXPECT_FLOAT_EQ(tile.Data->Powerups.front()->SpawnChance(), 12.5f);
  Type("spawn chance", "", "");
  EXPECT_FLOAT_EQ(tile.Data->Powerups.front()->SpawnChance(), 12.5f) << "an empty field keeps it";
}

TEST_F(REMainPanelsTest, AnObstacleShowsItsCoinSetsBeneathItAndRemovesThemOnTheNextFrame) {
  RETileInstance& tile = SelectNewTile("Bridge");
  Click("+ Obstacle");
  Click("Obstacle: BUS");
  EXPECT_EQ(CountInPanels("+"), 0) << "the tile is open; the obstacle, without coin sets, cannot";
  Click("Add Coin Set");
  auto obstacle = tile.Data->Obstacles.front();
  ASSERT_EQ(obstacle->CoinSetData.size(), 1u);
  const auto& nodes = tile.EditorObstacles.front()->EditorCoinSets.Nodes;
  ASSERT_EQ(nodes.size(), 1u);
  ASSERT_EQ(CountInPanels("+"), 1) << "with a coin set the obstacle can open";
  // The obstacle starts closed, so its coin set has no row until "+" opens it.
  EXPECT_EQ(CountInPanels("Coin Set (0.0, 0.5, 0.0)"), 0);
  Click("+");
  Click("Coin Set (0.0, 0.5, 0.0)");
  EXPECT_TRUE(nodes.front()->_Selected);
  tile.Data->SetIsDirty(false);
  // Clicked through the recorder, so that the coin set can be seen still in place after the pass
  // that took the click.
  gui().Click("Remove Coin");
  engine::gui::RunPass();
  EXPECT_EQ(obstacle->CoinSetData.size(), 1u) << "queued, not done while drawing";
  StepFrames(1);
  EXPECT_TRUE(obstacle->CoinSetData.empty());
  EXPECT_TRUE(tile.EditorObstacles.front()->EditorCoinSets.Nodes.empty());
  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());
  // The coin set belongs to the obstacle, but the dirty flag is the tile's, so the change has to
  // be passed up to it.
  EXPECT_TRUE(tile.Data->IsDirty());
}

TEST_F(REMainPanelsTest, TheSegmentInspectorTakesOnlyASpawnDistanceOfZeroOrMore) {
  struct Typed {
    const char* text;
    float stored;
    bool dirty;
  };
  // The order matters. The refused texts come first, while the stored value is still the new
  // segment's 0; after 7.5 a refused text would leave 7.5 instead.
  const std::vector<Typed> typed{{"-5", 0.0f, false}, {"abc", 0.0f, false}, {"7.5", 7.5f, true}};
  Click("New Seg.");
  Click("Create", "Create Segment");
  Settle();
  auto segment = editor().GetSegmentByName("New Segment 0");
  ASSERT_NE(segment, nullptr);
  ASSERT_TRUE(Shows("Segment Inspector"));
  for (const Typed& t : typed) {
    SCOPED_TRACE(t.text);
    // Cleared for each text, so that the flag tells whether this one was taken.
    segment->SetIsDirty(false);
    Type("min spawn", t.text, "");
    EXPECT_FLOAT_EQ(segment->MinSpawn(), t.stored);
    EXPECT_EQ(segment->IsDirty(), t.dirty);
  }
  Click("##editor use only");
  EXPECT_TRUE(segment->IsEditorDevVersion());
  // The mark is part of the row's label, so the row is looked up with it.
  EXPECT_EQ(CountInPanels("New Segment 0 [DEV]"), 1);
}

TEST_F(REMainPanelsTest, RenameFromTheInspectorGoesThroughTheServer) {
  SelectNewTile("Bridge");
  // Lets the server answer the tile's creation before the rename is asked for.
  Settle();
  Click("Rename");
  ASSERT_TRUE(Shows("Rename", "Rename"));
  EXPECT_EQ(BaseWindow::GetWindow<RenameDialog>()->EnteredName(), "Bridge");
  // The dialog opens with the tile's present name filled in. Confirming it unchanged therefore
  // runs into the check for names in use, and the dialog stays open for another try.
  Click("Rename", "Rename");
  EXPECT_TRUE(Shows("Name already in use.", "Rename"));
  Type("name", "Arch", "Rename");
  Click("Rename", "Rename");
  EXPECT_NE(editor().GetTileByName("Bridge"), nullptr) << "renamed only once the server says so";
  Settle();
  EXPECT_EQ(editor().GetTileByName("Bridge"), nullptr);
  EXPECT_NE(editor().GetTileByName("Arch"), nullptr);
  EXPECT_TRUE(Shows("Arch"));
}

TEST_F(REMainPanelsTest, MovingATileUpOrDownItsSegmentMarksTheSegmentDirty) {
  MakeBridgeInSegment();
  Click("New Segment 0");
  // A tile created from the segment's inspector goes into that segment, which now holds Bridge and
  // then Ramp.
  Click("Create New Tile");
  Type("name", "Ramp", "Create Tile");
  Click("Create", "Create Tile");
  Settle();
  auto segment = editor().GetSegmentByName("New Segment 0");
  ASSERT_EQ(segment->Tiles().size(), 2u);
  // Clicks go by label, so the explorers are closed to keep a row of theirs from being taken for
  // the one in the workspace.
  Click("X", "Tile Explorer");
  Click("X", "Segment Explorer");

  // Reads the segment afresh at each call, so the checks below follow the list as it changes.
  auto names = [&] {
    std::vector<std::string> list;
    for (const auto& tile : segment->Tiles())
      list.push_back(tile->Name);
    return list;
  };
  // The segment's rows come before the loose tiles': this is the segment's Bridge.
  Click("Bridge");
  segment->SetIsDirty(false);
  Click("Move Down List");
  EXPECT_EQ(names(), (std::vector<std::string>{"Ramp", "Bridge"}));
  EXPECT_TRUE(segment->IsDirty());
  segment->SetIsDirty(false);
  Click("Move Down List");
  EXPECT_EQ(names(), (std::vector<std::string>{"Ramp", "Bridge"})) << "the last stays last";
  // Bridge has stayed selected through the moves, so the same node goes back up from place 1 to
  // place 0.
  Click("Move Up List");
  EXPECT_EQ(names(), (std::vector<std::string>{"Bridge", "Ramp"}));
  EXPECT_TRUE(segment->IsDirty());

  Click("Remove Tile From Segment");
  EXPECT_EQ(names(), (std::vector<std::string>{"Ramp"}));
  EXPECT_TRUE(editor().m_SelectedHierarchyObjects.empty());
}

TEST_F(REMainPanelsTest, ThePolyWarningListsSegmentsAboveItsLimitInTheirColour) {
  struct Case {
    int polys;
    bool listed;
    bool red;
  };
  // The values lie on either side of both limits, and a limit itself does not count as above. So
  // 25000 is not listed, 25001 and 30000 are listed in yellow, and 30001 is red.
  const std::vector<Case> cases{
      {25000, false, false}, {25001, true, false}, {30000, true, false}, {30001, true, true}};
  for (const Case& c : cases) {
    // The count is part of the name, which ties each warning line to its case.
    auto segment = editor().CreateNewSegment("Polys " + std::to_string(c.polys));
    segment->SetMaxPolyCount(c.polys);
  }
  engine::gui::RunPass();
  EXPECT_TRUE(editor().m_PolyWarning);
  ASSERT_TRUE(gui().Find("####### Poly counts high on following segments ####### ").has_value());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.polys);
    const std::string name = "Polys " + std::to_string(c.polys);
    const auto line =
        gui().Find("'" + name + "' Sequential Poly Count: " + std::to_string(c.polys));
    ASSERT_EQ(line.has_value(), c.listed);
    if (!c.listed)
      continue;
    EXPECT_FLOAT_EQ(line->color.r, 1.0f);
    // Red and yellow both have full red, so the green part is what tells them apart.
    EXPECT_EQ(line->color.g < 0.5f, c.red) << "red above the error limit, yellow below";
  }
  // Every count drops below the limit, and the next pass has to take back both the flag and the
  // heading.
  for (const auto& segment : editor().m_MasterSegments)
    segment->SetMaxPolyCount(100);
  engine::gui::RunPass();
  EXPECT_FALSE(editor().m_PolyWarning);
  EXPECT_FALSE(gui().Find("####### Poly counts high on following segments ####### ").has_value());
}

TEST_F(REMainPanelsTest, TheMouseOverAnInspectorCountsAsUsingTheGui) {
  SelectNewTile("Bridge");
  const engine::gui::Rect body = REBaseInstance::InspectorWindowRect();
  const float h = static_cast<float>(engine::Device::ScreenHeight());
  // The platform's mouse counts from the bottom of the screen.
  engine::Input::Device().SetMousePosition({body.x + 10, h - (body.y + 10)});
  engine::Input::Sample();
  engine::gui::RunPass();
  EXPECT_TRUE(editor().HasInteractedWithGUILastFrame);
  // Same height, but 10 to the left of the inspector's edge.
  engine::Input::Device().SetMousePosition({body.x - 10, h - (body.y + 10)});
  engine::Input::Sample();
  // The flag is still set from the pass before, so a frame goes by before the pass that has to
  // clear it.
  StepFrames(1);
  engine::gui::RunPass();
  EXPECT_FALSE(editor().HasInteractedWithGUILastFrame);
}

TEST_F(REMainPanelsTest, APhoneShowsOnlyTheLiveDevicePanel) {
  engine::Device::SetType(engine::DeviceType::Handheld);
  EXPECT_TRUE(Shows("Download"));
  EXPECT_FALSE(Shows("New Tile")) << "no desktop panel on a phone";
  // Set by hand, so that the speed and play controls below do not hang on a download.
  editor().m_HasEverDownloaded = true;
  // The speed and the incrementing flag are static, so they outlive this editor. At 0.4 the panel
  // shows no number and the speed counts as incrementing.
  REMain::TestingSpeed = 0.4f;
  EXPECT_TRUE(Shows("Speed: Incrementing"));
  EXPECT_TRUE(REMain::IsIncrementingSpeed);
  gui().SetScrollbar(0.9f);
  engine::gui::RunPass();
  // Dragging to 0.9 stores 0.8, a fixed speed shown with three decimals, and the same pass ends
  // the incrementing.
  EXPECT_FLOAT_EQ(REMain::TestingSpeed, 0.8f) << "the thumb keeps the bar below 0.9";
  EXPECT_TRUE(Shows("Speed: 0.800"));
  EXPECT_FALSE(REMain::IsIncrementingSpeed);
  engine::gui::RunPass();
  bool play = false;
  // Matches only the start of the label, because more text follows "Play! " on the button.
  for (const auto& record : gui().records())
    play = play || (record.kind == "button" && record.text.rfind("Play! ", 0) == 0);
  EXPECT_TRUE(play);

  // The desktop shows the same panel in its corner, beside its own panels.
  engine::Device::SetType(engine::DeviceType::Desktop);
  EXPECT_TRUE(Shows("Speed: 0.800"));
  EXPECT_TRUE(Shows("New Tile"));
}

}  // namespace
