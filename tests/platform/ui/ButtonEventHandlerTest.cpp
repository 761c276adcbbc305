/*
 * Checks when a button raises onTouchUpInside and how its handlers are run. The fixture places one
 * ButtonEventHandler in an empty scene. Click raises the event directly, while the parameterised
 * test goes through TouchDown and TouchUp and changes the button's state around them.
 */
#include "platform/ui/ButtonEventHandler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine::ui {
namespace {

class ButtonEventHandlerTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    button = GameObject::Create("Button")->AddComponent<ButtonEventHandler>();
  }
  ButtonEventHandler* button = nullptr;
};

TEST_F(ButtonEventHandlerTest, HandlersRunInTheOrderAddedWithTheButtonAsSender) {
  std::vector<std::string> calls;
  button->onTouchUpInside += [&](ButtonEventHandler* sender, const ButtonEventArgs&) {
    calls.push_back(sender == button ? "first" : "wrong sender");
  };
  // The throwing handler sits between the two that record, so "first" and "third" show that its
  // exception neither ends the round nor leaves Click. It is logged instead.
  button->onTouchUpInside += [&](ButtonEventHandler*, const ButtonEventArgs&) {
    throw std::runtime_error("handler broke");
  };
  button->onTouchUpInside +=
      [&](ButtonEventHandler*, const ButtonEventArgs&) { calls.push_back("third"); };
  ConsoleCapture console;
  button->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_TRUE(console.Contains(LogType::Exception, "handler broke"));
}

// One touch and its expected outcome. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct TouchCase {
  const char* name;
  bool down;
  bool inside;
  bool enabled;
  bool active;
  bool raised;
};

class ButtonTouchTest : public ButtonEventHandlerTest,
                        public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ButtonTouchTest, RaisesOnlyForAPressReleasedInsideAUsableButton) {
  const TouchCase& c = GetParam();
  int raised = 0;
  button->onTouchUpInside += [&](ButtonEventHandler*, const ButtonEventArgs&) { ++raised; };
  button->isEnabled = c.enabled;
  if (c.down)
    button->TouchDown();
  // Set after the press, so the inactive case covers a button that is switched off while held.
  button->gameObject().SetActive(c.active);
  button->TouchUp(c.inside);
  EXPECT_EQ(raised, c.raised ? 1 : 0);
  // The press must end on every path, even when nothing was raised, or a later release could count
  // as the end of this one.
  EXPECT_FALSE(button->IsPressed());
}

// Each row after the first changes a single condition of the one that raises, so a failure points
// at that condition.
INSTANTIATE_TEST_SUITE_P(
    Touches, ButtonTouchTest,
    ::testing::Values(TouchCase{"ReleasedInside", true, true, true, true, true},
                      TouchCase{"ReleasedOutside", true, false, true, true, false},
                      TouchCase{"NeverPressed", false, true, true, true, false},
                      TouchCase{"Disabled", true, true, false, true, false},
                      TouchCase{"DeactivatedWhilePressed", true, true, true, false, false}),
    [](const ::testing::TestParamInfo<TouchCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::ui
