// The editor's view: the orbiting camera's zoom, height, target and projection, the mesh
// pick applied a frame later unless a panel had the mouse, and the gizmos the selection
// draws after the camera renders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/REMain.h"
#include "editor/kit/RESelectableObject.h"
#include "editor/kit/RESettings.h"
#include "editor/nodes/REObstacleInstance.h"
#include "platform/core/Console.h"
#include "platform/core/math/Mathf.h"
#include "platform/device/Device.h"
#include "platform/gui/Gui.h"
#include "platform/gui/RecordingGui.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Gizmos.h"
#include "run/camera/csSmoothFollow.h"
#include "tests/editor/StartEditor.h"
#include "tests/editor/nodes/NodeTestSupport.h"
#include "tests/support/ScopedComponent.h"

namespace {

using namespace DazIvoz;
using DazIvoz::testing::Keys;
using engine::Vector3;
using engine::gui::RecordingGui;

// Stands where a test puts it.
class PlacedNode : public REBaseInstance {
 public:
  explicit PlacedNode(Vector3 at) : At(at) {}
  Vector3 At;
  // The camera heads for the mean of the selected nodes' positions, so a fixed answer lets a test
  // choose that mean without tiles, meshes or a workspace.
  Vector3 _GetWorldPosition() const override { return At; }
};

class REMainCameraTest : public DazIvoz::testing::NodeFixture {
 protected:
  void SetUp() override {
    NodeFixture::SetUp();
    // The editor's own window: on a narrow screen the selection's inspector covers the
    // middle of the view, and a click there is the panel's, not the mesh's.
    engine::Device::SetScreenSize(1280, 800);
    // The camera has to exist and carry the main-camera tag before the editor starts: the tests
    // take it from m_MainCamera, and camera() dereferences that without a check.
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    editor_ = DazIvoz::testing::StartEditorWithoutDownload([this] { StepFrames(1); });
  }
  // The recording GUI is shared and Gridstep is static, so both outlive a test. GoogleTest runs
  // TearDown even when a failed ASSERT has left the test body early, which is why they are put
  // back here and not at the end of the tests that change them.
  void TearDown() override {
    gui().SetMouseOverGui(false);
    gui().FocusTextField(false);
    RESettings::Gridstep = RESettings::GridStepDefault;
    editor_.reset();
    NodeFixture::TearDown();
  }
  REMain& editor() { return **editor_; }
  RecordingGui& gui() { return RecordingGui::Shared(); }
  engine::Camera& camera() { return *editor().m_MainCamera.Get(); }

  // A loose tile in the workspace (selected, as a new one is) with one obstacle from
  // start to end on it.
  REObstacleInstance& TileWithObstacle(Vector3 start, Vector3 end) {
    auto tile = std::make_shared<RETileData>();
    auto obstacle = tile->CreateNewObstacle();
    obstacle->SetStartPosition(start);
    obstacle->SetEndPosition(end);
    editor().AddToWorkspace(tile);
    // The editor builds the nodes itself, so the obstacle's node is looked up through the newest
    // loose tile. The reference is good only while the obstacle stays in the tile's data.
    return *editor().m_LooseTileNodes.back()->EditorObstacles.front();
  }

  // Presses and releases the left button at the world point as the camera now sees it,
  // stepping the frame that reads the press, then the GUI pass of that frame.
  void ClickAt(Vector3 world, bool overPanel) {
    // The point is projected before the frame steps, so the click lands on it only if the camera
    // has come to rest. Callers step thirty frames first for that reason.
    const Vector3 screen = camera().WorldToScreenPoint(world);
    engine::Input::Device().SetMousePosition({screen.x, screen.y});
    engine::Input::Device().SetMouseButton(0, true);
    StepFrames(1);
    engine::Input::Device().SetMouseButton(0, false);
    // Set after the frame that read the press, because a panel's claim on the mouse comes with the
    // GUI pass. A pick made in that frame is already waiting when the claim arrives, and is then
    // kept or dropped.
    gui().SetMouseOverGui(overPanel);
    engine::gui::RunPass();
  }

  std::unique_ptr<engine::testing::ScopedComponent<REMain>> editor_;
};

// The follow script chases a separate target object and not the selection itself. The editor can
// therefore move and turn that object while the script's damping smooths what the view does.
TEST_F(REMainCameraTest, StartFollowsACameraTargetWithTheEditorsSettings) {
  ASSERT_NE(editor().m_MainCamera.Get(), nullptr);
  csSmoothFollow* follow = editor().m_SmoothFollowCamera.Get();
  ASSERT_NE(follow, nullptr);
  ASSERT_NE(editor().m_CameraTarget.Get(), nullptr);
  EXPECT_EQ(editor().m_CameraTarget->name(), "Camera Target");
  EXPECT_EQ(follow->target.Get(), editor().m_CameraTarget.Get());
  EXPECT_FLOAT_EQ(follow->MaxDistance, 100.0f);
  EXPECT_FLOAT_EQ(follow->rotationDamping, 20.0f);
  EXPECT_FLOAT_EQ(follow->heightDamping, 20.0f);
  EXPECT_FLOAT_EQ(follow->distanceDamping, 20.0f);
}

// One call of UpdateCamera: zoom and height both begin at `start`, the input acts for `dt`
// seconds, and the two factors are compared with what is expected. They are factors of 30 units,
// so a zoom of 0.9 puts the camera 27 behind its target.
struct ZoomCase {
  const char* name;
  REKeys keys;
  // In notches, positive when turned away from the user, which comes nearer.
  float wheel;
  bool guiUsed;
  float start;  // zoom and height before
  float dt;
  float zoom;  // after
  float height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ZoomCase. A failure then prints the case's name and not the bytes of the struct.
void PrintTo(const ZoomCase& c, std::ostream* os) {
  *os << c.name;
}

// Takes and returns the keys by value so that it can wrap a Keys() call inside the case table.
REKeys WithCtrl(REKeys keys) {
  keys.CommandControl = true;
  return keys;
}

REKeys Typing(REKeys keys) {
  keys.TextFieldFocused = true;
  return keys;
}

class REMainCameraZoom : public REMainCameraTest, public ::testing::WithParamInterface<ZoomCase> {};

// An arrow changes a factor by its own size per second: 2 held for 0.1 s moves by 0.2, to 2.2.
// Small factors move at no less than 0.1 per second, so 0.05 becomes 0.06 and not 0.055. The floor
// is 0.01: from 0.02, a full second of the up arrow would take off 0.1, and the result stops at
// the floor.
TEST_P(REMainCameraZoom, ZoomAndHeightFollowTheArrowsAndTheWheel) {
  const ZoomCase& c = GetParam();
  editor().m_CameraZoom = c.start;
  editor().m_CameraHeight = c.start;
  // Set by hand, as no GUI pass runs between here and the call that reads it.
  editor().HasInteractedWithGUILastFrame = c.guiUsed;
  editor().UpdateCamera(c.dt, c.keys, c.wheel);
  EXPECT_NEAR(editor().m_CameraZoom, c.zoom, 1e-5f);
  EXPECT_NEAR(editor().m_CameraHeight, c.height, 1e-5f);
  // The camera script gets absolute distances, so both products are checked as well: a right
  // factor that never reached the script would leave the view unchanged.
  EXPECT_NEAR(editor().m_SmoothFollowCamera->TargetDistance, 30.0f * c.zoom, 1e-4f);
  EXPECT_NEAR(editor().m_SmoothFollowCamera->height, 30.0f * c.height, 1e-4f);
}

// The case names become part of the test names, so they have to be unique and hold only letters,
// digits and underscores. For the wheel, two notches toward the user at zoom 2 add 2 * 0.1 * 2 =
// 0.4, which gives 2.4 although dt is 0.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, REMainCameraZoom,
    ::testing::Values(
        ZoomCase{"upAndDownTogether", Keys({REKey::UpArrow, REKey::DownArrow}), 0, false, 1, 0.1f,
                 1, 1},
        ZoomCase{"upComesNearer", Keys({REKey::UpArrow}), 0, false, 1, 0.1f, 0.9f, 0.9f},
        ZoomCase{"downGoesFarther", Keys({REKey::DownArrow}), 0, false, 2, 0.1f, 2.2f, 2.2f},
        ZoomCase{"ctrlChangesOnlyTheHeight", WithCtrl(Keys({REKey::DownArrow})), 0, false, 1, 0.1f,
                 1, 1.1f},
        ZoomCase{"neverBelowAHundredth", Keys({REKey::UpArrow}), 0, false, 0.02f, 1, 0.01f, 0.01f},
        ZoomCase{"smallFactorsMoveAtTheLeastRate", Keys({REKey::DownArrow}), 0, false, 0.05f, 0.1f,
                 0.06f, 0.06f},
        // The wheel counts notches: a tenth of the zoom each, whatever the frame time.
        ZoomCase{"aNotchAwayComesNearer", REKeys{}, 1, false, 1, 0.1f, 0.9f, 0.9f},
        ZoomCase{"twoNotchesTowardGoFarther", REKeys{}, -2, false, 2, 0.5f, 2.4f, 2.4f},
        ZoomCase{"wheelOverAPanelIsThePanels", REKeys{}, 3, true, 1, 0.1f, 1, 1},
        ZoomCase{"arrowsTypedIntoAFieldAreTheFields", Typing(Keys({REKey::UpArrow})), 0, false, 1,
                 0.1f, 1, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// The wanted point is the mean of the three: (0 + 30 + 0) / 3 = 10, (0 + 0 + 9) / 3 = 3 and (0 + 0
// + 60) / 3 = 20. The target covers ten times dt of the remaining way in a call, so 0.1 s covers
// all of it and 0.05 s half.
TEST_F(REMainCameraTest, TheTargetHeadsForTheSelectionsMeanAndKeepsOnWithNone) {
  auto a = std::make_shared<PlacedNode>(Vector3{0, 0, 0});
  auto b = std::make_shared<PlacedNode>(Vector3{30, 0, 0});
  auto c = std::make_shared<PlacedNode>(Vector3{0, 9, 60});
  editor().m_SelectedHierarchyObjects = {a, b, c};
  // A tenth of a second at ten times the frame time lands on the point.
  editor().UpdateCamera(0.1f, {}, 0);
  EXPECT_EQ(editor().m_CameraTargetPosition, Vector3(10, 3, 20));
  EXPECT_EQ(editor().m_CameraTarget->transform().position(), Vector3(10, 3, 20));

  // From (10, 3, 20) toward (30, 0, 0), half the way is (20, 1.5, 10).
  editor().m_SelectedHierarchyObjects = {b};
  editor().UpdateCamera(0.05f, {}, 0);
  EXPECT_EQ(editor().m_CameraTargetPosition, Vector3(20, 1.5f, 10)) << "half way to the one";
  // An empty selection has no mean, so the last wanted point stays in force. Half of what remains
  // to (30, 0, 0) leads from (20, 1.5, 10) to (25, 0.75, 5); a fall back to the origin would have
  // turned the target round.
  editor().m_SelectedHierarchyObjects.clear();
  editor().UpdateCamera(0.05f, {}, 0);
  EXPECT_EQ(editor().m_CameraTargetPosition, Vector3(25, 0.75f, 5)) << "still heading there";
}

// Segments take the first slots and loose tiles the ones after them. With two segments the loose
// tile stands in slot 2, and it drops to slot 1 once a segment leaves, so its place depends on how
// many segments there are and not on when it was added.
TEST_F(REMainCameraTest, TheWorkspaceStandsSideBySideAndASegmentIsLookedAtWhereItsTilesAre) {
  std::vector<std::shared_ptr<RESegmentInstance>> segments;
  for (int i = 0; i < 2; ++i) {
    segments.push_back(std::make_shared<RESegmentInstance>());
    segments.back()->AddTileToSegment(std::make_shared<RETileData>());
    editor().AddToWorkspace(segments.back());
  }
  editor().AddToWorkspace(std::make_shared<RETileData>());
  const float slot = RESettings::WorkspaceSlotWidth;
  EXPECT_EQ(editor().m_SegmentLayouts[1]->_GetWorldPosition(), Vector3(slot, 0, 0));
  EXPECT_EQ(editor().m_LooseTileNodes[0]->_GetWorldPosition(), Vector3(2 * slot, 0, 0))
      << "loose tiles after the segments";

  // The segment has a single tile, which stands in the second slot, so the point to look at is
  // that slot. A dt of 0.1 makes the target arrive within the one call.
  editor().SetSelectedHeirarchyObject(segments[1]);
  editor().UpdateCamera(0.1f, {}, 0);
  EXPECT_EQ(editor().m_CameraTargetPosition, Vector3(slot, 0, 0)) << "not the origin";

  // The first segment leaves: the rest move up a place on the next frame.
  editor().RemoveFromWorkspace(segments[0]);
  StepFrames(1);
  EXPECT_EQ(editor().m_SegmentLayouts[0]->_GetWorldPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(editor().m_LooseTileNodes[0]->_GetWorldPosition(), Vector3(slot, 0, 0));
}

// The rate is 140 degrees per second: a quarter second of left gives 35, then half a second of
// right takes off 70. The result of -35 is read back as 325, since the angle comes out between 0
// and 360.
TEST_F(REMainCameraTest, LeftAndRightOrbitTheTarget) {
  engine::Transform& target = editor().m_CameraTarget->transform();
  editor().UpdateCamera(0.25f, Keys({REKey::LeftArrow}), 0);
  EXPECT_NEAR(target.eulerAngles().y, 35.0f, 1e-3f);
  editor().UpdateCamera(0.5f, Keys({REKey::RightArrow}), 0);
  EXPECT_NEAR(target.eulerAngles().y, 325.0f, 1e-3f);
  editor().UpdateCamera(0.5f, Keys({REKey::LeftArrow, REKey::RightArrow}), 0);
  EXPECT_NEAR(target.eulerAngles().y, 325.0f, 1e-3f) << "both together cancel";
}

// The flat view's size is half the height it shows. At zoom and height 1 the camera is sqrt(30 *
// 30 + 30 * 30), about 42.4, from its target, and that distance times the tangent of half the
// field of view is half the visible height there. Switching projection thus keeps the target at
// the same size on screen.
TEST_F(REMainCameraTest, OIsFlatAndPIsPerspectiveButNotWhileTyping) {
  engine::Input::Device().TapKey(engine::KeyCode::O);
  StepFrames(2);
  EXPECT_TRUE(camera().orthographic);
  // As tall as the perspective view where the target stands: 30 behind and 30 above.
  EXPECT_NEAR(camera().orthographicSize,
              std::sqrt(1800.0f) * std::tan(camera().fieldOfView * 0.5f * engine::Mathf::Deg2Rad),
              1e-3f);
  gui().FocusTextField(true);
  engine::Input::Device().TapKey(engine::KeyCode::P);
  StepFrames(2);
  EXPECT_TRUE(camera().orthographic) << "a P typed into a field";
  // The same key is tapped again without the focus. Its working now shows that the focus held it
  // back before, and not a tap that went unread.
  gui().FocusTextField(false);
  engine::Input::Device().TapKey(engine::KeyCode::P);
  StepFrames(2);
  EXPECT_FALSE(camera().orthographic);
}

TEST_F(REMainCameraTest, AClickOnAMeshSelectsItsNodeOnTheNextFrame) {
  // Start and end are the same, so the obstacle stands still, and it stands off the tile's centre
  // so that the tile's own box does not take the click.
  REObstacleInstance& obstacle = TileWithObstacle({1.5f, 0, 8}, {1.5f, 0, 8});
  StepFrames(30);  // the camera settles on the tile
  ASSERT_NE(obstacle.ObstacleMesh.Get(), nullptr);
  // The click finds its way from the mesh to the node through this component. Checking it first
  // tells a mesh that was never made selectable from a click that missed.
  ASSERT_NE(obstacle.ObstacleMesh->GetComponent<RESelectableObject>(), nullptr);

  ClickAt(obstacle._GetWorldPosition(), false);
  // A hit only schedules the pick. Whether a panel had the mouse is not known until the GUI pass,
  // so the selection may not change yet.
  EXPECT_NE(editor().m_ScheduledSelectableObj.Get(), nullptr);
  EXPECT_FALSE(editor().IsObjectSelected(static_cast<const REBaseInstance&>(obstacle)))
      << "not in the frame of the click";
  StepFrames(1);
  EXPECT_TRUE(editor().IsObjectSelected(static_cast<const REBaseInstance&>(obstacle)));
  EXPECT_EQ(editor().m_SelectedHierarchyObjects.size(), 1u) << "the tile is no longer selected";
  // An applied pick is cleared, so later frames have nothing left to apply.
  EXPECT_EQ(editor().m_ScheduledSelectableObj.Get(), nullptr);
}

// A kind of object in the workspace: its node and a point on one of its meshes.
struct Picked {
  // Not owned: the editor's workspace keeps the node alive, and the pointer serves only to compare
  // identity.
  REBaseInstance* node;
  Vector3 at;
};
struct PickCase {
  const char* name;
  // A plain function pointer, to which the table's lambdas convert because they capture nothing.
  // The table is built before a fixture exists, so the object can be made only later, when the
  // test hands over its editor.
  Picked (*make)(REMain&);
};

void PrintTo(const PickCase& c, std::ostream* os) {
  *os << c.name;
}

// A loose tile with one object of a kind on it, away from the tile's own (unit) box.
template <class Make, class Node>
Picked OnLooseTile(REMain& editor, Make make, Node node) {
  auto tile = std::make_shared<RETileData>();
  // `make` adds the object to the tile's data and `node` later finds the node that the editor
  // built for it. The data is complete before the tile enters the workspace.
  make(*tile)->SetPosition({1.5f, 0, 8});
  editor.AddToWorkspace(tile);
  auto& shown = *node(*editor.m_LooseTileNodes.back());
  return {&shown, shown.Meshes.front()->transform().position()};
}

// A segment of two tiles, with a power-up on the second.
RETileInstance& SecondTileOfASegment(REMain& editor) {
  auto segment = std::make_shared<RESegmentInstance>();
  // The empty first tile makes the case stricter: a pick that led to the front tile, or to the
  // segment as a whole, would fail.
  segment->AddTileToSegment(std::make_shared<RETileData>());
  auto tile = std::make_shared<RETileData>();
  tile->CreateNewPowerup()->SetPosition({-1.5f, 0, 8});
  segment->AddTileToSegment(tile);
  editor.AddToWorkspace(segment);
  // The checked access throws if the layout has no second node, which fails the test at the cause
  // instead of handing out a bad reference.
  return *editor.m_SegmentLayouts.back()->TileNodes.at(1);
}

class REMainCameraPick : public REMainCameraTest, public ::testing::WithParamInterface<PickCase> {};

// Nodes are compared by address, so another node of the same kind does not pass, and the size
// check rules out a pick that was added to the old selection.
TEST_P(REMainCameraPick, AClickOnAnyMeshSelectsTheNodeThatShowsIt) {
  const Picked picked = GetParam().make(editor());
  StepFrames(30);  // the camera settles on the selection
  ClickAt(picked.at, false);
  StepFrames(1);
  ASSERT_EQ(editor().m_SelectedHierarchyObjects.size(), 1u);
  EXPECT_EQ(editor().m_SelectedHierarchyObjects.front().get(), picked.node);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, REMainCameraPick,
    ::testing::Values(
        PickCase{"looseTile",
                 [](REMain& e) {
                   e.AddToWorkspace(std::make_shared<RETileData>());
                   RETileInstance& tile = *e.m_LooseTileNodes.back();
                   // A new tile is selected on being added, so without this the case would pass
                   // even if the click did nothing. The other kinds need no such step, as the tile
                   // or segment selected there is not the node they expect.
                   e.UnselectAllObjects();
                   return Picked{&tile, tile.TileMesh->transform().position()};
                 }},
        PickCase{"powerup",
                 [](REMain& e) {
                   return OnLooseTile(
                       e, [](RETileData& data) { return data.CreateNewPowerup(); },
                       [](RETileInstance& n) { return n.EditorPowerups.Nodes.front().get(); });
                 }},
        PickCase{"coinSet",
                 [](REMain& e) {
                   return OnLooseTile(
                       e, [](RETileData& data) { return data.CreateNewCoinSet(); },
                       [](RETileInstance& n) { return n.EditorCoinSets.Nodes.front().get(); });
                 }},
        PickCase{"coinCurve",
                 [](REMain& e) {
                   return OnLooseTile(
                       e, [](RETileData& data) { return data.CreateNewCoinCurve(); },
                       [](RETileInstance& n) { return n.EditorCoinCurves.Nodes.front().get(); });
                 }},
        PickCase{"singleCoin",
                 [](REMain& e) {
                   return OnLooseTile(
                       e, [](RETileData& data) { return data.CreateNewCoin(); },
                       [](RETileInstance& n) { return n.EditorCoins.Nodes.front().get(); });
                 }},
        // A tile in a segment selects its own node there, not the segment.
        PickCase{"tileInASegment",
                 [](REMain& e) {
                   RETileInstance& tile = SecondTileOfASegment(e);
                   return Picked{&tile, tile.TileMesh->transform().position()};
                 }},
        PickCase{"powerupOnATileInASegment",
                 [](REMain& e) {
                   auto& powerup = *SecondTileOfASegment(e).EditorPowerups.Nodes.front();
                   return Picked{&powerup, powerup.Meshes.front()->transform().position()};
                 }}),
    [](const auto& p) { return std::string(p.param.name); });

// Both halves must leave the selection alone for different reasons: the first click does hit a
// mesh but belongs to a panel, the second belongs to the view but hits nothing.
TEST_F(REMainCameraTest, AClickThroughAPanelOrOnNothingSelectsNothing) {
  REObstacleInstance& obstacle = TileWithObstacle({1.5f, 0, 8}, {1.5f, 0, 8});
  StepFrames(30);
  const auto before = editor().m_SelectedHierarchyObjects;

  ClickAt(obstacle._GetWorldPosition(), true);
  StepFrames(1);
  EXPECT_FALSE(editor().IsObjectSelected(static_cast<const REBaseInstance&>(obstacle)));
  EXPECT_EQ(editor().m_ScheduledSelectableObj.Get(), nullptr) << "the pick is dropped";
  // The flag is down again after that frame, so the panel's claim does not carry over to the click
  // below.
  EXPECT_FALSE(editor().HasInteractedWithGUILastFrame);

  // Fifteen units further along z is well clear of the obstacle's unit box.
  ClickAt(obstacle._GetWorldPosition() + Vector3(0, 0, 15), false);
  EXPECT_EQ(editor().m_ScheduledSelectableObj.Get(), nullptr);
  StepFrames(1);
  EXPECT_EQ(editor().m_SelectedHierarchyObjects, before);
}

TEST_F(REMainCameraTest, APickWhoseNodeWentBeforeItsMeshSelectsNothing) {
  REObstacleInstance& obstacle = TileWithObstacle({1.5f, 0, 8}, {1.5f, 0, 8});
  StepFrames(30);
  const auto before = editor().m_SelectedHierarchyObjects;
  ClickAt(obstacle._GetWorldPosition(), false);
  // Kept to compare and to query while the mesh object still exists. The mesh is gone once the
  // next frame ends, which is why the pointer is not read after that step and is cleared below.
  auto* pick = editor().m_ScheduledSelectableObj.Get();
  ASSERT_NE(pick, nullptr);
  // The node goes at the start of the next frame; its mesh waits for the frame's end.
  editor().m_LooseTileNodes.back()->Data->RemoveObstacle(obstacle.Data);
  EXPECT_EQ(editor().m_ScheduledSelectableObj.Get(), pick) << "the mesh is still there";
  // Taking the obstacle out of the data has already ended its node, so `obstacle` must not be used
  // from here on. The pick learns of it by a null target, which is what lets the next frame skip
  // it.
  EXPECT_EQ(pick->Target(), nullptr);
  StepFrames(1);
  EXPECT_EQ(editor().m_SelectedHierarchyObjects, before);
  pick = nullptr;
  // A node that went in the meantime is an ordinary event and stays silent, unlike an object that
  // never had a node, which is reported.
  EXPECT_TRUE(Errors.empty());
}

TEST_F(REMainCameraTest, APickWithoutANodeIsAnErrorAndSelectsNothing) {
  // The component sits on a bare object and is given no node. Its handler is called directly, so
  // neither the camera nor a ray plays a part.
  auto* pick = engine::GameObject::Create("Stray")->AddComponent<RESelectableObject>();
  pick->OnMouseDown();
  EXPECT_EQ(Errors,
            (std::vector<std::string>{"This selectable object has gone seriously wrong! (Stray)"}));
  EXPECT_EQ(editor().m_ScheduledSelectableObj.Get(), nullptr);
}

TEST_F(REMainCameraTest, ASelectedTileDrawsItsGridAfterTheRender) {
  // The tile is what is selected, so its obstacle adds no path or box and the count below is the
  // grid's alone.
  TileWithObstacle({0, 0, 0}, {0, 0, 0});
  StepFrames(1);
  const RETileInstance& tile = *editor().m_LooseTileNodes.back();
  const Vector3 at = tile.TileMesh->transform().position();
  // Called directly, without a camera render. A call starts its lines afresh, which the empty
  // lists further down depend on.
  engine::Gizmos::DrawPostRender();
  const auto& lines = engine::Gizmos::Lines();
  ASSERT_EQ(lines.size(), 54u) << "27 each way at a step of 1.5";
  for (const auto& line : lines)
    EXPECT_EQ(line.color, RESettings::GridColor);
  // The grid is 39.99 wide and centred on the tile, so it starts 19.995 to either side. At a step
  // of 1.5 there is room for 26 steps (39.99 / 1.5 is about 26.7), which makes 27 lines each way
  // with the first. The lift of 0.01 is part of the expected height.
  const Vector3 corner{at.x - 19.995f, 0.01f, at.z - 19.995f};
  EXPECT_EQ(lines[0].from, corner);
  EXPECT_EQ(lines[0].to, corner + Vector3(0, 0, 39.99f));
  EXPECT_EQ(lines[1].to, corner + Vector3(39.99f, 0, 0));

  // Walking the width by a step of zero would never reach the far edge, so such a step has to be
  // caught before the lines are laid.
  RESettings::Gridstep = 0.0f;  // set past the keys' bound
  engine::Gizmos::DrawPostRender();
  EXPECT_TRUE(engine::Gizmos::Lines().empty()) << "no grid rather than no end";

  // Restored before the flag goes up, so that the empty list is the flag's doing and not that of
  // the zero step.
  RESettings::Gridstep = RESettings::GridStepDefault;
  REMain::IsInTestingMode = true;
  engine::Gizmos::DrawPostRender();
  EXPECT_TRUE(engine::Gizmos::Lines().empty()) << "nothing during a test run";
  REMain::IsInTestingMode = false;
}

// With only the obstacle selected, its tile's grid is still drawn. The lines come in a fixed
// order: 0 to 53 are the grid, 54 is the path, and 55 to 66 are the twelve edges of the box.
TEST_F(REMainCameraTest, AMovingObstacleDrawsItsPathOnItsTileAndItsBounds) {
  REObstacleInstance& obstacle = TileWithObstacle({1.5f, 0, 4}, {-1.5f, 0, 12});
  editor().UnselectAllObjects();
  REEditorHost::Current()->SetSelectedHeirarchyObject(obstacle);
  engine::Gizmos::DrawPostRender();
  const auto& lines = engine::Gizmos::Lines();
  ASSERT_EQ(lines.size(), 54u + 1u + 12u) << "the tile's grid, the path, the box";
  const engine::GizmoLine& path = lines[54];
  EXPECT_EQ(path.color, RESettings::LineObstaclePositionColor);
  // Start and end positions are relative to the tile, so the tile's place is added to get the
  // path's ends in the world.
  const Vector3 tile = editor().m_LooseTileNodes.back()->TileMesh->transform().position();
  EXPECT_EQ(path.from, tile + Vector3(1.5f, 0.01f, 4));
  EXPECT_EQ(path.to, tile + Vector3(-1.5f, 0.01f, 12));
  // The unit box taken at the origin, drawn where the obstacle stands.
  Vector3 lo = lines[55].from, hi = lines[55].from;
  // Taking the extremes over all the ends checks the box without depending on the order or
  // direction in which its edges are drawn.
  for (std::size_t i = 55; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].color, RESettings::BoundsColor);
    for (const Vector3 p : {lines[i].from, lines[i].to}) {
      lo = Vector3::Min(lo, p);
      hi = Vector3::Max(hi, p);
    }
  }
  // The box is one unit wide, half a unit to each side. With the lift of 0.01, an obstacle at
  // height 0 gets a box from -0.49 to 0.51.
  const Vector3 at = obstacle._GetWorldPosition() + Vector3(0, 0.01f, 0);
  EXPECT_EQ(lo, at - Vector3(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(hi, at + Vector3(0.5f, 0.5f, 0.5f));
}

}  // namespace
