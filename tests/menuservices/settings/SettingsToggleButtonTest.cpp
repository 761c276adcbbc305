/*
 * Drives the music and effects switches by clicks, by frames and by a mute set from outside, and
 * checks that state, knob, label and mixer volume follow. Make puts a toggle's parts in place
 * while it is inactive and then wakes it. A click changes the state and the mute at once, while t
 * slides over the next frames between 0 for off and 1 for on. The mute is held outside the toggle,
 * in SoundController, so separate toggles for the same sound agree.
 */
#include "menuservices/settings/SettingsToggleButton.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"
#include "run/PauseController.h"
#include "run/audio/GameAudioMixer.h"
#include "run/audio/SoundController.h"
#include "tests/support/EngineFixture.h"

namespace {

class SettingsToggleTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    SoundController::Instance();
  }
  // A toggle as the panel holds it: its button, knob and label set before it wakes.
  template <class T>
  T* Make(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<T>();
    toggle->button = go->AddComponent<engine::ui::ButtonEventHandler>();
    auto* knob = engine::GameObject::Create("Knob", go)->AddComponent<engine::RectTransform>();
    knob->SetSizeDelta({40.0f, 40.0f});
    toggle->handle = knob;
    engine::GameObject* label = engine::GameObject::Create("Label", go);
    label->AddComponent<engine::RectTransform>();
    toggle->text = label->AddComponent<engine::TextState>();
    toggle->trueText = "ON";
    toggle->falseText = "OFF";
    toggle->offColor = engine::Color{0, 0, 0, 1};
    toggle->onColor = engine::Color{1, 1, 1, 1};
    go->SetActive(true);
    return toggle;
  }
  static float Volume(const char* group) {
    // A value the mixer cannot give reads as 99 instead of throwing.
    return GameAudioMixer::Mixer().GetFloat(std::string("Volume_") + group).value_or(99.0f);
  }
};

TEST_F(SettingsToggleTest, TheSwitchesMuteTheirGroupAndRememberIt) {
  auto* music = Make<MusicToggle>("Music");
  auto* sfx = Make<SFXToggle>("SFX");
  ASSERT_TRUE(music->state());
  ASSERT_TRUE(sfx->state());
  music->button.Get()->Click();
  EXPECT_TRUE(SoundController::MusicMute());
  EXPECT_EQ(Volume("Music"), SoundController::kMutedVolume);
  EXPECT_NE(Volume("SFX"), SoundController::kMutedVolume);
  sfx->button.Get()->Click();
  EXPECT_TRUE(SoundController::SFXMute());
  EXPECT_EQ(Volume("SFX"), SoundController::kMutedVolume);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("TWMusicMute"));
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("TWSFXMute"));

  auto* again = Make<MusicToggle>("Music again");  // a panel opened later reads the switch
  // No frame has run since this toggle woke, so it must take its off position and label directly,
  // without a slide.
  EXPECT_FALSE(again->state());
  EXPECT_FLOAT_EQ(again->t, 0.0f);
  EXPECT_EQ(again->text.Get()->text(), "OFF");
}

TEST_F(SettingsToggleTest, TwoQuickTapsReverseTheKnobAndLeaveTheMusicOn) {
  auto* music = Make<MusicToggle>("Music");
  music->button.Get()->Click();
  // Five frames are about 0.083 s of a 0.2 s slide, which leaves the knob between its ends. The
  // second tap must turn it round from there instead of finishing the first slide.
  StepFrames(5);
  const float mid = music->t;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  music->button.Get()->Click();
  StepFrames(1);
  EXPECT_GT(music->t, mid);
  ASSERT_TRUE(StepUntil([&] { return music->t == 1.0f; }));
  EXPECT_FALSE(SoundController::MusicMute());
  EXPECT_NE(Volume("Music"), SoundController::kMutedVolume);
  EXPECT_EQ(music->text.Get()->text(), "ON");
}

TEST_F(SettingsToggleTest, ASlideTakesSlideSpeedOfGameTimeAndStandsStillWhileFrozen) {
  auto* music = Make<MusicToggle>("Music");
  PauseController::Pause();
  music->button.Get()->Click();
  // Thirty frames would be 0.5 s, more than a whole slide, yet the knob has not moved because game
  // time stands still.
  StepFrames(30);
  EXPECT_FLOAT_EQ(music->t, 1.0f);
  EXPECT_TRUE(SoundController::MusicMute());  // the state changed at once
  PauseController::Unpause(false);
  // The tolerance of 0.1 leaves room for one frame, which moves t by about 0.083. Seven more
  // frames make 13, or 0.217 s, so the slide has ended and t rests at exactly 0.
  StepFrames(6);  // 0.1 s of 0.2 s
  EXPECT_NEAR(music->t, 0.5f, 0.1f);
  StepFrames(7);
  EXPECT_FLOAT_EQ(music->t, 0.0f);
  EXPECT_EQ(music->handle.Get()->pivot().x, 0.0f);
  EXPECT_FLOAT_EQ(music->handle.Get()->anchoredPosition().x, 5.0f);
  EXPECT_EQ(music->gameObject().GetComponent<engine::Image>()->color.r, 0.0f);
}

TEST_F(SettingsToggleTest, AMuteMadeElsewhereShowsOnTheNextFrame) {
  auto* music = Make<MusicToggle>("Music");
  // The toggle is not told of this change; it picks up the new state within the next frame and
  // then slides as after a click.
  SoundController::SetMusicMute(true);
  StepFrames(1);
  EXPECT_FALSE(music->state());
  ASSERT_TRUE(StepUntil([&] { return music->t == 0.0f; }));
  const auto* label = music->text.Get()->gameObject().GetComponent<engine::RectTransform>();
  // The left inset is 40 larger than the right one, which matches the knob width set in Make.
  EXPECT_FLOAT_EQ(label->offsetMin().x, 72.0f);  // right of the knob at off
  EXPECT_FLOAT_EQ(label->offsetMax().x, -32.0f);
}

}  // namespace
