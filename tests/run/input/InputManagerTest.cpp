/*
 * Drives the input manager with simulated touches and compares, frame by frame, the events it
 * raises. The fixture subscribes to all five events and writes them into one text, so an expected
 * result is a list with one entry per frame and an empty entry for a quiet one. Two ways of
 * detecting swipes are covered: an accumulating one, which uses a queue and is switched on by a
 * flag, and the default one, which measures distance in the camera's world. Time passes only
 * through stepped frames, so gaps and hold times are exact.
 */
#include "run/input/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/screen/DrawingSettings.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using Direction = Swipe::SwipeDirection;
using engine::Input;
using engine::Vector2;

const char* Name(Direction d) {
  switch (d) {
    case Direction::Up:
      return "Up";
    case Direction::Down:
      return "Down";
    case Direction::Left:
      return "Left";
    case Direction::Right:
      return "Right";
    case Direction::None:
      return "None";
  }
  // Reached only by a value outside the enumeration, which would then show in the failure text.
  return "?";
}

// An input manager in a scene with a main camera on a 640 by 960 screen, and a record
// of every event it raised, one text per frame.
class InputManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::Device::SetScreenSize(640, 960);
    engine::Scene& scene = LoadEmptyScene();
    engine::GameObject* camera = scene.CreateGameObject("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    input = scene.CreateGameObject("Input")->AddComponent<InputManager>();
    // Events raised in the same frame are joined by a space in the order they arrive, so "tap
    // double" also fixes which came first.
    auto note = [this](const std::string& what) { heard += (heard.empty() ? "" : " ") + what; };
    input->TouchSwipe.Subscribe([note](InputManager*, Direction d) { note(Name(d)); });
    input->TouchTap.Subscribe([note](InputManager*, engine::Touch) { note("tap"); });
    input->TouchDoubleTap.Subscribe([note](InputManager*, engine::Touch) { note("double"); });
    input->TouchBegin.Subscribe([note](InputManager*, engine::Touch) { note("begin"); });
    input->TouchEnded.Subscribe([note](InputManager*, engine::Touch) { note("end"); });
    // Past the first double-tap time of the game, which would pair any first tap.
    StepFrames(30);
  }

  // One frame; what was raised in it.
  std::string Frame(float dt = kFrame) {
    // Cleared before the step, so events from earlier frames, or from calls made in between, do
    // not leak into this result.
    heard.clear();
    StepFrames(1, dt);
    return heard;
  }

  // Finger 0 goes down, moves by `by` over `steps` frames and lifts; what each frame raised.
  std::vector<std::string> Drag(Vector2 by, int steps = 1, int finger = 0) {
    std::vector<std::string> frames;
    const Vector2 from{320, 480};
    Input::Device().TouchDown(finger, from);
    frames.push_back(Frame());
    for (int i = 1; i <= steps; ++i) {
      // Each position is worked out from the start point, so rounding does not build up and the
      // last move lands exactly on the full distance.
      Input::Device().TouchMove(finger, from + by * (static_cast<float>(i) / steps));
      frames.push_back(Frame());
    }
    Input::Device().TouchUp(finger);
    frames.push_back(Frame());
    return frames;
  }

  InputManager* input = nullptr;
  std::string heard;
};

struct DetectCase {
  const char* name;
  Vector2 movement;
  Direction expected;
};

class DetectSwipeTest : public InputManagerTest,
                        public ::testing::WithParamInterface<DetectCase> {};

// Fractions are cut off before comparing, and the threshold itself is not enough: 20.9 becomes 20
// and gives None, while 21 gives Right. Equal axes count as vertical, so 30.2 against 30.9 is 30
// against 30 and gives Up.
TEST_P(DetectSwipeTest, TheLargerWholePixelAxisDecidesBeyondItsThreshold) {
  EXPECT_EQ(input->DetectSwipe(GetParam().movement), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Movements, DetectSwipeTest,
    ::testing::Values(DetectCase{"ExactlyTheThreshold", {20, 0}, Direction::None},
                      DetectCase{"OnePixelMore", {21, 0}, Direction::Right},
                      DetectCase{"Leftward", {-21, 3}, Direction::Left},
                      DetectCase{"FractionsAreCutOff", {20.9f, 0}, Direction::None},
                      DetectCase{"UpIsScreenYGrowing", {0, 21}, Direction::Up},
                      DetectCase{"Downward", {5, -21}, Direction::Down},
                      DetectCase{"ATieIsVertical", {30, -30}, Direction::Down},
                      DetectCase{"ATieOnceCutOff", {30.2f, 30.9f}, Direction::Up},
                      DetectCase{"TooShortEitherWay", {15, 18}, Direction::None}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputManagerTest, SmallScreensScaleTheThresholdsAtStart) {
  engine::Device::SetScreenSize(320, 480);
  // The new screen size has to be detected before the component starts, because the thresholds are
  // scaled at start. The step after it lets that start run.
  DrawingSettings::DetectDimensions();
  auto* small = engine::GameObject::Create("small")->AddComponent<InputManager>();
  StepFrames(1);
  EXPECT_FLOAT_EQ(small->MinXSwipeDelta, 15.0f);
  EXPECT_FLOAT_EQ(small->MinYSwipeDelta, 10.0f);
  EXPECT_FLOAT_EQ(input->MinXSwipeDelta, 20.0f) << "a full-height screen keeps the scene's";
}

// ---- the accumulating detector ----

class AccumulatingTest : public InputManagerTest {
 protected:
  void SetUp() override {
    InputManagerTest::SetUp();
    // Set after the base set-up, which creates the component this flag belongs to.
    input->useSwipeMethod1 = true;
  }
};

TEST_F(AccumulatingTest, OneSwipePerTouchAsSoonAsTheMovementPassesTheThreshold) {
  // 12 pixels a frame: past 20 on the second move; the rest of the touch swipes no more.
  EXPECT_EQ(Drag({-48, 0}, 4), (std::vector<std::string>{"begin", "", "Left", "", "", "end"}));
  // A single move of 60 pixels swipes at once, so movement and the swiped state of the touch
  // before must both have been reset.
  EXPECT_EQ(Drag({0, 60}, 1), (std::vector<std::string>{"begin", "Up", "end"}))
      << "the next touch tracks afresh";
  EXPECT_EQ(input->SwipeDataAvailable(), 0);
}

TEST_F(AccumulatingTest, AShortTouchQueuesANoneThatHoldsBackTheSwipesBehindIt) {
  EXPECT_EQ(Drag({10, 0}, 1), (std::vector<std::string>{"begin", "", "end"}));
  EXPECT_EQ(input->SwipeDataAvailable(), 0) << "the None was drained, and stopped the draining";
  // The first frame takes the None, raises nothing and stops. The next frame finds Right and Up at
  // the front and raises both in order.
  input->m_SwipeQueue = {Direction::None, Direction::Right, Direction::Up};
  EXPECT_EQ(Frame(), "");
  EXPECT_EQ(Frame(), "Right Up");
}

TEST_F(AccumulatingTest, OnlyTheFramesFirstFingerCounts) {
  Input::Device().TouchDown(0, {100, 100});
  Frame();
  EXPECT_EQ(Drag({0, -80}, 1, 1), (std::vector<std::string>{"", "", ""}))
      << "a second finger under the first one is ignored";
  Input::Device().TouchUp(0);
  // Lets the first finger's end event pass in a frame of its own, so it does not appear in the
  // record of the drag that follows.
  Frame();
  EXPECT_EQ(Drag({0, -80}, 1, 1), (std::vector<std::string>{"begin", "Down", "end"}))
      << "the same finger swipes once it is touch 0";
}

TEST_F(AccumulatingTest, AHeldDoubleTapRepeatsEveryHalfSecondAndNoTapIsRaised) {
  Input::Device().TouchDown(0, {320, 480});
  Frame();
  Input::Device().TouchUp(0);
  Frame();
  // The last argument is the tap count, so this touch arrives already marked as the second tap of
  // a pair.
  Input::Device().TouchDown(0, {320, 480}, 2);
  int doubles = 0;
  for (int frame = 0; frame < 66; ++frame) {  // 1.1 s held
    const std::string heardNow = Frame();
    doubles += heardNow.find("double") != std::string::npos ? 1 : 0;
    // "double" does not contain "tap", so this search finds only a plain tap event.
    EXPECT_EQ(heardNow.find("tap"), std::string::npos);
  }
  EXPECT_EQ(doubles, 3);  // at 0, 0.5 and 1.0 s
  EXPECT_TRUE(input->HasDoubleTapped());
  EXPECT_FALSE(input->HasDoubleTapped()) << "asking clears it";
}

// ---- the separate detector ----

TEST_F(InputManagerTest, TheSeparateDetectorSwipesOncePerTouchWhenItMovesFarEnough) {
  // 0.1 world units at depth 2 are about 42 pixels of this screen.
  EXPECT_EQ(Drag({30, 0}, 1), (std::vector<std::string>{"", "", "tap"}))
      << "a touch that stays within the distance is a tap when it lifts";
  // Each of the four moves covers 50 pixels, more than the 42 or so needed, so the first one
  // swipes. The later moves stay silent, and a touch that has swiped raises no tap when it lifts.
  EXPECT_EQ(Drag({0, -200}, 4), (std::vector<std::string>{"", "Down", "", "", "", ""}));
  // Both axes are past the distance here, and the larger one, 200 against 150, decides.
  EXPECT_EQ(Drag({-200, 150}, 1), (std::vector<std::string>{"", "Left", ""}));
  EXPECT_EQ(input->SwipeDataAvailable(), 0) << "no queue in this mode";
}

struct TapCase {
  const char* name;
  float gap;  // seconds between the two taps
  const char* second;
};

class DoubleTapTest : public InputManagerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(DoubleTapTest, TwoTapsWithinTheDoubleTapTimeRaiseADoubleTap) {
  EXPECT_EQ(Drag({0, 0}, 0).back(), "tap");
  // Taps are raised on lift. The second tap spends one frame going down and one lifting, so taking
  // two frames off makes the time from lift to lift exactly the gap.
  Frame(GetParam().gap - 2 * kFrame);
  EXPECT_EQ(Drag({0, 0}, 0).back(), GetParam().second);
}

// The plain tap is raised in both cases, and a quick second one adds the double after it. A
// listener for both events therefore hears the tap first.
INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapTest,
                         ::testing::Values(TapCase{"Quick", 0.2f, "tap double"},
                                           TapCase{"Slow", 0.4f, "tap"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputManagerTest, RaisersStayQuietWithoutListenersAndClearingEmptiesTheQueue) {
  auto* bare = engine::GameObject::Create("bare")->AddComponent<InputManager>();
  bare->OnTouchSwipe(Direction::Up);  // nothing listens: nothing happens
  bare->m_SwipeQueue = {Direction::Up, Direction::Left};
  EXPECT_EQ(bare->SwipeDataAvailable(), 2);
  EXPECT_EQ(bare->GetSwipeData(), Direction::Up);
  bare->ClearSwipeData();
  // None is the answer for an empty queue, but it can also be a queued entry, so
  // SwipeDataAvailable is what tells the two apart.
  EXPECT_EQ(bare->GetSwipeData(), Direction::None);
}

}  // namespace
