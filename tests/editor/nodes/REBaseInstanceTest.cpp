// The shared keyboard editing of selected objects and the deferred selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/nodes/REBaseInstance.h"
#include "platform/core/StaticState.h"
#include "tests/editor/nodes/NodeTestSupport.h"

namespace {

using namespace DazIvoz;
using DazIvoz::testing::Keys;

class REBaseInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::StaticState::ResetAll(); }
};

// Overrides nothing, so the tests see the base class's own answers.
class PlainNode : public REBaseInstance {};

struct KeyCase {
  std::string name;
  engine::Vector3 start;
  REKeys keys;
  float dt;
  engine::Vector3 expected;
  bool duplicate;
};

class ObjectKeysTest : public ::testing::TestWithParam<KeyCase> {};

// The key handling is a free function from position, keys and time to a result, so these cases
// need no node, scene or host.
TEST_P(ObjectKeysTest, MovesThePositionAsTheKeysSay) {
  const KeyCase& c = GetParam();
  REObjectKeyMove move = REApplyObjectKeys(c.start, c.keys, c.dt);
  EXPECT_NEAR(move.Position.x, c.expected.x, 1e-5f);
  EXPECT_NEAR(move.Position.y, c.expected.y, 1e-5f);
  EXPECT_NEAR(move.Position.z, c.expected.z, 1e-5f);
  EXPECT_EQ(move.DuplicateRequested, c.duplicate);
}

REKeys CtrlKeys(std::initializer_list<REKey> held, std::initializer_list<REKey> pressed = {}) {
  REKeys keys = Keys(held, pressed);
  keys.CommandControl = true;
  return keys;
}

REKeys Focused(REKeys keys) {
  keys.TextFieldFocused = true;
  return keys;
}

// Half a second of W gives z 4, so that speed is 8 a second; a quarter second of A and R gives -1
// and 0.5, so 4 sideways and 2 upwards. Snaps go to the next lane in their direction among -1.5, 0
// and 1.5, and stop at the outer one. SnapAfterTheMove fixes the order: -0.5 moves to 0.5 and then
// snaps right to 1.5, whereas snapping first would end at 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, ObjectKeysTest,
    ::testing::Values(
        KeyCase{"WAndSCancel", {0, 0, 1}, Keys({REKey::W, REKey::S}), 0.5f, {0, 0, 1}, false},
        KeyCase{"WForHalfASecond", {0, 0, 0}, Keys({REKey::W}), 0.5f, {0, 0, 4}, false},
        KeyCase{"ADRAndF", {0, 0, 0}, Keys({REKey::A, REKey::R}), 0.25f, {-1, 0.5f, 0}, false},
        KeyCase{"CtrlDDuplicatesOnlyWhenPressed",
                {0, 0, 0},
                CtrlKeys({}, {REKey::D}),
                0.5f,
                {0, 0, 0},
                true},
        KeyCase{"CtrlDHeldNeitherMovesNorRepeats",
                {0, 0, 0},
                CtrlKeys({REKey::D}),
                0.5f,
                {0, 0, 0},
                false},
        KeyCase{"LeftSnapFromRightOfCentre",
                {0.7f, 0, 0},
                Keys({}, {REKey::LeftBracket}),
                0.f,
                {0, 0, 0},
                false},
        KeyCase{"LeftSnapFromCentre",
                {0, 0, 0},
                Keys({}, {REKey::LeftBracket}),
                0.f,
                {-1.5f, 0, 0},
                false},
        KeyCase{"LeftSnapStaysInLeftLane",
                {-1.5f, 0, 0},
                Keys({}, {REKey::LeftBracket}),
                0.f,
                {-1.5f, 0, 0},
                false},
        KeyCase{"RightSnapFromLeftOfCentre",
                {-0.2f, 0, 0},
                Keys({}, {REKey::RightBracket}),
                0.f,
                {0, 0, 0},
                false},
        KeyCase{"SnapAfterTheMove",
                {-0.5f, 0, 0},
                Keys({REKey::D}, {REKey::RightBracket}),
                0.25f,
                {1.5f, 0, 0},
                false},
        KeyCase{"TextFieldFocusIgnoresKeys",
                {0, 0, 0},
                Focused(CtrlKeys({REKey::W}, {REKey::D, REKey::LeftBracket})),
                0.5f,
                {0, 0, 0},
                false}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return param.param.name; });

TEST_F(REBaseInstanceTest, AClickSelectsOnTheNextFrameAndTheHeaderButtonUnselectsOnlyThatNode) {
  // Declared before the nodes and so destroyed after them; the host keeps plain pointers to what
  // is selected.
  DazIvoz::testing::FakeEditorHost host;
  PlainNode first;
  PlainNode second;
  first._OnClickedInHeirarchy();
  second._OnClickedInHeirarchy();
  // A click only queues the selection, so the flag cannot change until the pending operations run.
  // Unselecting below follows the same rule.
  EXPECT_FALSE(first._Selected);
  EXPECT_FALSE(first._IsSelectedInHierarchy());
  host.RunPending();
  EXPECT_TRUE(first._Selected);
  EXPECT_TRUE(second._IsSelectedInHierarchy());

  first._RequestUnselect();
  EXPECT_TRUE(first._Selected);
  host.RunPending();
  EXPECT_FALSE(first._Selected);
  EXPECT_TRUE(second._Selected);
}

TEST_F(REBaseInstanceTest, APlainNodeAnswersNeutrally) {
  PlainNode node;
  // There are no children here, so the total including children is the node's own count.
  node._PolyCount = 7;
  EXPECT_EQ(node._GetWorldPosition(), engine::Vector3::zero());
  EXPECT_EQ(node._GetPolyCountIncludingChildren(), 7);
  EXPECT_EQ(node._GetHeirarchyName(), "Heirarchy Object");
  EXPECT_EQ(node.GetCurrentTransform(), nullptr);
  node._OnClickedInHeirarchy();  // no editor: nothing to queue on, and no crash
  EXPECT_FALSE(node._Selected);
}

}  // namespace
