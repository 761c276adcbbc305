/*
 * Plays short scripts through ScriptedInput and checks what the engine's Input then reports, frame
 * by frame. Frames applies the script for a frame, samples the input and writes finger 0 down as a
 * short string, so a whole gesture can be compared as a list. Input is static state shared by the
 * tests, which is why the fixture resets it on both sides of each one.
 */
#include "scenes/headless/ScriptedInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using headless::ScriptAction;
using headless::ScriptedInput;
using headless::ScriptEvent;

// What the game sees of finger 0 on each frame, as "phase dx dy taps" (or "-").
std::vector<std::string> Frames(ScriptedInput& input, int count) {
  // Frame numbers start from 0 on each call, so a test takes all its frames in one call.
  std::vector<std::string> seen;
  for (int frame = 0; frame < count; ++frame) {
    input.Apply(frame);
    Input::Sample();
    if (Input::touchCount() == 0) {
      seen.push_back("-");
      continue;
    }
    const engine::Touch t = Input::GetTouch(0);
    const char* phase = t.phase == TouchPhase::Began   ? "began"
                        : t.phase == TouchPhase::Moved ? "moved"
                        : t.phase == TouchPhase::Ended ? "ended"
                                                       : "other";
    // The casts drop any fraction, so the expected strings hold whole pixels.
    seen.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(t.deltaPosition.x)) +
                   " " + std::to_string(static_cast<int>(t.deltaPosition.y)) + " " +
                   std::to_string(t.tapCount));
  }
  return seen;
}

class ScriptedInputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(ScriptedInputTest, ASwipeMovesOneFingerAQuarterOfTheScreenInTwoFramesAndLifts) {
  // 640 by 960 without a screen: a quarter of the short side is 160 pixels.
  ScriptedInput input({ScriptEvent{0.05, ScriptAction::SwipeLeft, 0.0f, 1}}, 20);
  // At 20 frames a second 0.05 s is frame 1, hence the idle frame 0. The 160 pixels are split into
  // two moves of 80.
  EXPECT_EQ(Frames(input, 6), (std::vector<std::string>{"-", "began 0 0 1", "moved -80 0 1",
                                                        "moved -80 0 1", "ended 0 0 1", "-"}));
  EXPECT_EQ(input.EventsApplied(), 1);
  EXPECT_TRUE(input.Done());
}

TEST_F(ScriptedInputTest, SwipeUpGoesTowardsGreaterScreenY) {
  // Index 2 is the second move. It is 80 although the screen is 960 high, since the short side
  // sets the length.
  ScriptedInput input({ScriptEvent{0.0, ScriptAction::SwipeUp, 0.0f, 1}}, 60);
  EXPECT_EQ(Frames(input, 3)[2], "moved 0 80 1");
}

TEST_F(ScriptedInputTest, ADoubleTapIsTwoTapsATenthOfASecondApartTheSecondCountingTwo) {
  ScriptedInput input({ScriptEvent{0.0, ScriptAction::DoubleTap, 0.0f, 1}}, 30);
  // A tenth of a second at 30 frames a second is 3 frames, so the second tap begins on frame 3.
  EXPECT_EQ(Frames(input, 6), (std::vector<std::string>{"began 0 0 1", "ended 0 0 1", "-",
                                                        "began 0 0 2", "ended 0 0 2", "-"}));
}

TEST_F(ScriptedInputTest, AGestureDueWhileTheFingerIsBusyWaitsForItAndTiltHolds) {
  ScriptedInput input({ScriptEvent{0.0, ScriptAction::SwipeRight, 0.0f, 1},
                       ScriptEvent{1.0 / 60, ScriptAction::Tap, 0.0f, 2},
                       ScriptEvent{1.0 / 60, ScriptAction::Tilt, 0.5f, 3}},
                      60);
  // The swipe holds the finger on frames 0 to 3, so the tap due on frame 1 begins on frame 4.
  const std::vector<std::string> seen = Frames(input, 7);
  EXPECT_EQ(seen[3], "ended 0 0 1");
  EXPECT_EQ(seen[4], "began 0 0 1");  // the tap, after the swipe's finger lifted
  EXPECT_EQ(seen[5], "ended 0 0 1");
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);
  // Gravity keeps length 1: with x at 0.5, z is minus the root of 0.75.
  EXPECT_NEAR(Input::acceleration().z, -0.866f, 1e-3f);
  EXPECT_EQ(input.EventsApplied(), 3);
}

}  // namespace
