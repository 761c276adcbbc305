// Every key the editor edits with reaches the nodes' key set from the platform input, and
// none does while a text field has the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "editor/REMain.h"
#include "platform/gui/RecordingGui.h"
#include "platform/input/Input.h"
#include "tests/support/EngineFixture.h"

namespace {

using DazIvoz::REKey;
using DazIvoz::REKeys;
using DazIvoz::REMain;
using engine::KeyCode;

// Puts keys down on the input device, steps a frame and compares what REMain::ReadKeys() returns
// with what was set. ReadKeys() is called on the class, so the tests start no editor and an empty
// scene is enough. Key states and the text field's focus live in shared objects, so a change has
// to be undone before the next key or test.
class REMainKeysTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  void TearDown() override {
    // The focus sits in a shared object, so a test that stopped halfway would otherwise leave the
    // next one reading its keys as up.
    engine::gui::RecordingGui::Shared().FocusTextField(false);
    EngineFixture::TearDown();
  }
};

constexpr std::pair<KeyCode, REKey> kEditingKeys[] = {
    {KeyCode::W, REKey::W},
    {KeyCode::A, REKey::A},
    {KeyCode::S, REKey::S},
    {KeyCode::D, REKey::D},
    {KeyCode::R, REKey::R},
    {KeyCode::F, REKey::F},
    {KeyCode::Q, REKey::Q},
    {KeyCode::E, REKey::E},
    {KeyCode::LeftBracket, REKey::LeftBracket},
    {KeyCode::RightBracket, REKey::RightBracket},
    {KeyCode::Comma, REKey::Comma},
    {KeyCode::Period, REKey::Period},
    {KeyCode::Minus, REKey::Minus},
    {KeyCode::Equals, REKey::Equals},
    {KeyCode::UpArrow, REKey::UpArrow},
    {KeyCode::DownArrow, REKey::DownArrow},
    {KeyCode::LeftArrow, REKey::LeftArrow},
    {KeyCode::RightArrow, REKey::RightArrow},
};

TEST_F(REMainKeysTest, EveryEditingKeyReachesTheNodesButNotWhileTyping) {
  for (const auto& [code, key] : kEditingKeys) {
    SCOPED_TRACE(static_cast<int>(code));
    engine::Input::Device().SetKey(code, true);
    StepFrames(1);
    const REKeys pressed = REMain::ReadKeys();
    EXPECT_TRUE(pressed.Pressed(key));
    // The key stays down and nothing new is set, so this second frame must end Pressed and keep
    // Held.
    StepFrames(1);
    const REKeys held = REMain::ReadKeys();
    EXPECT_TRUE(held.Held(key));
    EXPECT_FALSE(held.Pressed(key)) << "pressed only in the frame it went down";
    // No frame is stepped after the focus changes, so ReadKeys() has to look at the focus when it
    // is called.
    engine::gui::RecordingGui::Shared().FocusTextField(true);
    EXPECT_FALSE(REMain::ReadKeys().Held(key)) << "typed into a field";
    engine::gui::RecordingGui::Shared().FocusTextField(false);
    engine::Input::Device().SetKey(code, false);
    StepFrames(1);
  }
}

TEST_F(REMainKeysTest, ShiftAndCtrlOnEitherSide) {
  for (KeyCode shift : {KeyCode::LeftShift, KeyCode::RightShift}) {
    engine::Input::Device().SetKey(shift, true);
    StepFrames(1);
    EXPECT_TRUE(REMain::ReadKeys().ShiftHeld());
    // The next round's frame samples this release together with the right key's press, so the
    // right key is shown to be enough alone.
    engine::Input::Device().SetKey(shift, false);
  }
  for (KeyCode ctrl : {KeyCode::LeftControl, KeyCode::RightControl}) {
    engine::Input::Device().SetKey(ctrl, true);
    StepFrames(1);
    EXPECT_TRUE(REMain::ReadKeys().CommandControlHeld());
    engine::Input::Device().SetKey(ctrl, false);
  }
  StepFrames(1);
  EXPECT_FALSE(REMain::ReadKeys().ShiftHeld());
  EXPECT_FALSE(REMain::ReadKeys().CommandControlHeld());
}

}  // namespace
