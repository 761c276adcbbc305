/*
 * Feeds touches, keys, mouse and tilt to the input device and checks what the following frames
 * see. A test first calls the device, then StepFrames, which makes those events readable for a
 * frame. A probe component records the touches and one watched key from inside its Update, as game
 * code would read them; other checks ask Input directly after the step. Several events between two
 * frames must not hide one another, so a quick tap or press is spread over successive frames.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Records what Update saw, so the tests check input as game code reads it.
class InputProbe : public Component {
 public:
  // One entry per Update, so the index is the frame number counted from the probe's first frame.
  std::vector<std::vector<Touch>> touches;
  std::vector<std::string> keys;  // per frame: "d" down, "h" held, "u" up for the key

  KeyCode watched = KeyCode::Escape;

 protected:
  // Letters are appended in the fixed order d, h, u, which the expected strings rely on: the first
  // frame of a press reads "dh", since a key that just went down is also held.
  void Update() override {
    touches.push_back(Input::touches());
    std::string k;
    if (Input::GetKeyDown(watched))
      k += 'd';
    if (Input::GetKey(watched))
      k += 'h';
    if (Input::GetKeyUp(watched))
      k += 'u';
    keys.push_back(k);
  }
};

class InputTest : public testing::EngineFixture {
 protected:
  // The probe is created after the empty scene is loaded, so it belongs to the scene the tests
  // step through.
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    probe = GameObject::Create("probe")->AddComponent<InputProbe>();
  }
  InputDevice& device() { return Input::Device(); }
  // The touches of the latest frame. Call it only after a StepFrames, because back() on an empty
  // vector is undefined.
  const std::vector<Touch>& Frame() { return probe->touches.back(); }

  InputProbe* probe = nullptr;
};

TEST_F(InputTest, FingerGoesThroughItsPhasesWithDeltas) {
  device().TouchDown(3, {100, 200}, 2);
  StepFrames(1);
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Frame()[0].fingerId, 3);
  EXPECT_EQ(Frame()[0].tapCount, 2);
  EXPECT_EQ(Frame()[0].deltaPosition, Vector2::zero());

  // The delta is measured from the position of the previous frame: (130 - 100, 190 - 200) gives
  // (30, -10).
  device().TouchMove(3, {130, 190});
  StepFrames(1);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Frame()[0].deltaPosition, Vector2(30, -10));
  EXPECT_FLOAT_EQ(Frame()[0].deltaTime, kFrame);

  StepFrames(1);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(Frame()[0].deltaPosition, Vector2::zero());

  // Move and release fall between the same two frames. The finger shows Ended, yet the move is not
  // lost: its delta is 140 - 130 = 10.
  device().TouchMove(3, {140, 190});
  device().TouchUp(3);
  StepFrames(1);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Frame()[0].deltaPosition, Vector2(10, 0));
  EXPECT_EQ(Frame()[0].position, Vector2(140, 190));

  StepFrames(1);
  EXPECT_TRUE(Frame().empty());
  EXPECT_EQ(Input::touchCount(), 0);
}

// Down and up arrive before any frame is stepped. The end is held back one frame, so game code
// sees Began first and Ended next.
TEST_F(InputTest, TapBetweenTwoFramesBeginsThenEnds) {
  device().TouchDown(0, {5, 5});
  device().TouchUp(0);
  StepFrames(1);
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Began);
  StepFrames(1);
  ASSERT_EQ(Frame().size(), 1u);
  EXPECT_EQ(Frame()[0].phase, TouchPhase::Ended);
  StepFrames(1);
  EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownInAndCancelEndsOne) {
  device().TouchDown(7, {1, 1});
  StepFrames(1);
  device().TouchDown(2, {2, 2});
  device().TouchDown(7, {9, 9});  // already down: a move
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // A cancelled finger stays listed for one frame as Canceled. After that the list closes up and
  // finger 2 moves from index 1 to index 0, so an index does not identify a finger across frames.
  device().TouchCancel(7);
  StepFrames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  StepFrames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
  EXPECT_FALSE(device().IsFingerDown(7));
  EXPECT_TRUE(device().IsFingerDown(2));
}

TEST_F(InputTest, MissingTouchIsAnErrorAndADefault) {
  ConsoleCapture console;
  const Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(console.Count(LogType::Error), 1);
  // The count is cumulative: a negative index logs a second error, just as one past the end logged
  // the first.
  Input::GetTouch(-1);
  EXPECT_EQ(console.Count(LogType::Error), 2);
  device().TouchMove(4, {1, 1});  // never down: ignored
  device().TouchUp(4);
  StepFrames(1);
  EXPECT_TRUE(Frame().empty());
}

// Key scripts: what the device does before each frame, and what the frame sees.
struct KeyScriptCase {
  const char* name;
  std::vector<std::string> before;  // per frame: "p" press, "r" release, "t" tap, in order
  std::vector<std::string> seen;
};

// The parameter interface is mixed in separately because TestWithParam would bring a second
// ::testing::Test base beside the one from InputTest.
class KeyScriptTest : public InputTest, public ::testing::WithParamInterface<KeyScriptCase> {};

TEST_P(KeyScriptTest, EdgesShowOncePerFrameAndNoneIsLost) {
  const KeyScriptCase& c = GetParam();
  // Steps one frame per script entry, even an empty one, so "before" and "seen" must have the same
  // length for the comparison to hold.
  for (std::size_t frame = 0; frame < c.before.size(); ++frame) {
    for (char op : c.before[frame]) {
      if (op == 'p')
        device().SetKey(KeyCode::Escape, true);
      else if (op == 'r')
        device().SetKey(KeyCode::Escape, false);
      else if (op == 't')
        device().TapKey(KeyCode::Escape);
    }
    StepFrames(1);
  }
  EXPECT_EQ(probe->keys, c.seen);
}

// A frame shows at most one edge of the key and later ones wait their turn. For "prp", "", "r" the
// first frame shows the press, the second the release and the third the second press, while the
// last release is still waiting when the script ends. Pressing a key that is already down adds no
// edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyScriptTest,
    ::testing::Values(KeyScriptCase{"HoldAndRelease", {"p", "", "r", ""}, {"dh", "h", "u", ""}},
                      KeyScriptCase{"PressTwiceIsOnePress", {"p", "p", "r"}, {"dh", "h", "u"}},
                      KeyScriptCase{"TapIsDownThenUp", {"t", "", ""}, {"dh", "u", ""}},
                      KeyScriptCase{
                          "PressReleasePressBetweenFrames", {"prp", "", "r"}, {"dh", "u", "dh"}},
                      KeyScriptCase{"ReleaseWithoutPressIsNothing", {"r", ""}, {"", ""}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(InputTest, OtherKeysMouseAndTiltAreSeparate) {
  device().SetKey(KeyCode::LeftShift, true);
  device().SetMouseButton(1, true);
  device().SetMousePosition({12, 34});
  device().SetAcceleration({0.3f, -0.2f, -0.9f});
  StepFrames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  EXPECT_FALSE(Input::GetKey(KeyCode::RightShift));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  // A button number out of range reads as not held.
  EXPECT_FALSE(Input::GetMouseButton(-1));
  EXPECT_EQ(Input::mousePosition(), Vector3(12, 34, 0));
  EXPECT_EQ(Input::acceleration(), Vector3(0.3f, -0.2f, -0.9f));
  device().SetMouseButton(1, false);
  StepFrames(1);
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_TRUE(Input::anyKey()) << "shift still held";
  // The probe watches Escape, so an empty string shows that shift and the mouse button did not
  // leak into it.
  EXPECT_EQ(probe->keys.back(), "") << "the back key never moved";
}

// Scroll amounts are summed, 1 + 2 = 3, and handed over at the next frame; a frame without new
// scrolling reads zero.
TEST_F(InputTest, WheelNotchesAddUpUntilTheSampleAndLastOneFrame) {
  device().ScrollMouse({0, 1});
  device().ScrollMouse({0, 2});
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero()) << "not before the sample";
  StepFrames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
  StepFrames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero());
  device().ScrollMouse({0, -1});
  // Clear also drops scrolling that no frame has sampled yet, so the -1 never shows.
  device().Clear();
  StepFrames(1);
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2::zero()) << "cleared with the rest";
}

}  // namespace
}  // namespace engine
