/*
 * Clicks a button that carries a ButtonSoundController and reads from the pool which clip was
 * played. Each case pairs a button type with its clip name, or with none. The same button is then
 * clicked with the component disabled and enabled again, to check that its listener comes and goes
 * with it.
 */
#include "run/audio/ButtonSoundController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/ButtonEventHandler.h"
#include "tests/run/audio/GameAudioFixture.h"

namespace {

struct ClickCase {
  const char* name;
  ButtonSoundController::BUTTON_TYPE type;
  const char* sound;  // the clip the click plays, or none
};

class ButtonSoundTest : public audio::testing::GameAudioFixture,
                        public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonSoundTest, AClickPlaysItsTypesSoundWhileEnabled) {
  const ClickCase& c = GetParam();
  engine::GameObject* go = engine::GameObject::Create("button");
  // The object stays inactive until uiItem and ButtonType are set, so both are in place when it
  // becomes active.
  go->SetActive(false);
  auto* button = go->AddComponent<engine::ui::ButtonEventHandler>();
  auto* sound = go->AddComponent<ButtonSoundController>();
  sound->uiItem = button;
  sound->ButtonType = c.type;
  go->SetActive(true);

  button->Click();
  const std::vector<std::string> expected =
      c.sound != nullptr ? std::vector<std::string>{c.sound} : std::vector<std::string>{};
  EXPECT_EQ(PlayingNames(), expected);

  // Emptying the pool makes the next check see only what the next click plays.
  manager().StopAll();
  sound->SetEnabled(false);
  button->Click();
  EXPECT_TRUE(PlayingNames().empty()) << "no longer listening";
  sound->SetEnabled(true);
  // A listener added twice would start the clip on two sources, and PlayingNames would then list
  // it twice.
  button->Click();
  EXPECT_EQ(PlayingNames(), expected) << "listening once again, not twice";
}

INSTANTIATE_TEST_SUITE_P(
    Types, ButtonSoundTest,
    ::testing::Values(ClickCase{"Standard", ButtonSoundController::BUTTON_TYPE::STANDARD_BUTTON,
                                "StandardUIClick"},
                      ClickCase{"Back", ButtonSoundController::BUTTON_TYPE::BACK_BUTTON,
                                "BackUIClick"},
                      ClickCase{"None", ButtonSoundController::BUTTON_TYPE::NONE, nullptr}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
