// The settings screen in the game scene: the sound switch and what it saves, the saved
// volume against the saved mute, the links, and closing back to where it was opened.
#include <gtest/gtest.h>

#include <string>

#include "menus/NMenuManager.h"
#include "menuservices/consent/GDPRPopUp.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/UrlEncoding.h"
#include "run/audio/AudioManager.h"
#include "run/audio/GameAudioController.h"
#include "scenes/GameScenes.h"
#include "shared/progress/PlayerData.h"
#include "tests/scenes/menus/GameSceneMenus.h"
#include "tests/support/WidgetClicks.h"

namespace {

using engine::testing::ClickText;
using engine::testing::ScreenQuads;
using engine::testing::TextQuad;

using menus_testing::kSlideFrames;

// Opens the settings screen over the loaded game scene and follows what its buttons do outside it:
// mute flags, saved preferences, the music source's volume, the links handed to the opener and the
// consent question. Load also fetches the screen, and Open pushes it on whatever menu is on top
// and waits out its slide, since presses before that are refused. Saved sound settings, device
// texts and product details are set before Load.
class OptionsMenuTest : public menus_testing::GameSceneMenus {
 protected:
  // Hides the base class's Load, which is not virtual, so that tests of this fixture also get
  // `options`.
  void Load() {
    GameSceneMenus::Load();
    options = menus->m_MenuSettings;
    ASSERT_NE(options, nullptr);
  }

  void Open() {
    menus->DisplaySettingsMenu();
    StepFrames(kSlideFrames);
  }

  static float MusicVolume() {
    // A missing music source gives -1, which can't be mistaken for the 0 of a muted one.
    engine::AudioSource* music = GameAudioController::MusicSource();
    return music != nullptr ? music->volume : -1.0f;
  }

  MenuOptions* options = nullptr;
};

TEST_F(OptionsMenuTest, TheSoundSwitchMutesMusicAndEffectsSavesBothAndShowsWhatItDid) {
  Load();
  Open();
  ASSERT_NE(TextQuad(ScreenQuads(), "Sound: On"), nullptr);
  ASSERT_TRUE(ClickText("Sound: On"));
  EXPECT_TRUE(AudioManager::MusicMuted);
  EXPECT_TRUE(AudioManager::SFXMuted);
  EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
  // The fallback passed is the opposite of what is expected, so a key that was never saved fails;
  // the unmuted checks further down pass true for the same reason.
  EXPECT_TRUE(PlayerData::GetBoolSecure("MusicMuted", false));
  EXPECT_TRUE(PlayerData::GetBoolSecure("SoundMuted", false));
  EXPECT_NE(TextQuad(ScreenQuads(), "Sound: Off"), nullptr);

  ASSERT_TRUE(ClickText("Close"));
  StepFrames(kSlideFrames);
  // Opening the screen again makes it work out its label afresh, which shows that it follows the
  // mute state and not just the last press.
  Open();
  EXPECT_NE(TextQuad(ScreenQuads(), "Sound: Off"), nullptr) << "shown again, it says muted";
  ASSERT_TRUE(ClickText("Sound: Off"));
  EXPECT_FALSE(AudioManager::MusicMuted);
  EXPECT_FALSE(PlayerData::GetBoolSecure("MusicMuted", true));
  EXPECT_FALSE(PlayerData::GetBoolSecure("SoundMuted", true));
}

// A new start of the game: the saved volume is the music's only while it is not muted.
struct StartCase {
  const char* name;
  bool muted;
  float savedVolume;
  // What the music source should play at after the start, as opposed to the volume saved in the
  // profile.
  float musicVolume;
};

class OptionsStartTest : public OptionsMenuTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OptionsStartTest, TheSavedVolumeIsAppliedOnlyWhenTheMusicIsNotMuted) {
  const StartCase& c = GetParam();
  // Both values have to be in the profile before Load, which applies them once at the start. With
  // 0.6 saved, the muted case must give 0 and the heard case 0.6.
  PlayerData::SetBoolSecure("MusicMuted", c.muted);
  PlayerData::SetMusic(c.savedVolume);
  Load();
  EXPECT_EQ(AudioManager::MusicMuted, c.muted);
  EXPECT_FLOAT_EQ(MusicVolume(), c.musicVolume);
  Open();
  EXPECT_NE(TextQuad(ScreenQuads(), c.muted ? "Sound: Off" : "Sound: On"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Starts, OptionsStartTest,
                         ::testing::Values(StartCase{"muted", true, 0.6f, 0.0f},
                                           StartCase{"heard", false, 0.6f, 0.6f}),
                         [](const auto& p) { return std::string(p.param.name); });

// Device texts in the support mail cannot change what the link does.
struct MailCase {
  const char* name;
  const char* deviceName;
  const char* model;
};

class SupportMailTest : public OptionsMenuTest, public ::testing::WithParamInterface<MailCase> {};

TEST_P(SupportMailTest, TheLinkIsOneWellFormedMailToTheSupportBox) {
  const MailCase& c = GetParam();
  engine::Device::SetName(c.deviceName);
  engine::Device::SetModel(c.model);
  engine::Device::SetOperatingSystem("Android OS 13 / API-33");
  engine::Device::SetSystemMemorySize(5723);
  engine::Device::SetType(engine::DeviceType::Handheld);
  engine::Application::SetProduct("Winged Runner", "Maker", "1.4.2");
  Load();
  Open();
  // Forgets links opened earlier, so the single entry below can only come from this click.
  engine::UrlOpener::Reset();
  ASSERT_TRUE(ClickText("Contact Us"));
  ASSERT_EQ(engine::UrlOpener::Opened().size(), 1u);
  const std::string link = engine::UrlOpener::Opened()[0];

  const std::string head = "mailto:support@example.com?subject=Lanehopper%20&body=";
  // Searching backwards from position 0 matches only at the very start, so this is a prefix test;
  // the recipient and subject stay fixed whatever the device is called.
  ASSERT_EQ(link.rfind(head, 0), 0u) << link;
  const std::string body = link.substr(head.size());
  // Left raw, & would begin another mail field and # would cut the link off. The percent sign is
  // not in the list because the escapes themselves need it.
  for (char ch : std::string("?&#@ \r\n+"))
    EXPECT_EQ(body.find(ch), std::string::npos) << link;
  // Unescaping must give back the exact texts, which also covers the percent sign: the model
  // "%0A%0D" has to return as those six characters, and would come back as line breaks if its %
  // had been left unescaped.
  EXPECT_EQ(engine::UrlEncoding::Unescape(body),
            std::string("\n\n\n\n\n\n\nname") + c.deviceName + "\nVersion:1.4.2\nmodel:" + c.model +
                "\nOS: Android OS 13 / API-33\nMemory: 5723\nType: Handheld");
}

// Beside a plain device, the cases carry an address, extra mail fields, real line breaks and
// ready-made escapes, the texts that would change the link if they were pasted in as they are.
INSTANTIATE_TEST_SUITE_P(
    Devices, SupportMailTest,
    ::testing::Values(MailCase{"plain", "Pixel", "Google Pixel 7"},
                      MailCase{"recipient", "x@evil.example,y@evil.example", "m"},
                      MailCase{"headers", "me&cc=all@evil.example&bcc=b@evil.example", "m?x=1"},
                      MailCase{"lineBreaks", "me\r\nBcc: all@evil.example", "m\n"},
                      MailCase{"escapes", "100% #1 + more", "%0A%0D"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(OptionsMenuTest, ThePagesAndTheConsentOpenFromTheirButtonsAndTheVersionIsShown) {
  engine::Application::SetProduct("Winged Runner", "Maker", "1.4.2");
  Load();
  Open();
  EXPECT_NE(TextQuad(ScreenQuads(), "v: 1.4.2"), nullptr);
  engine::UrlOpener::Reset();
  ASSERT_TRUE(ClickText("Privacy Policy"));
  ASSERT_TRUE(ClickText("Terms of Service"));
  // Compares the whole list, so the order of the two presses counts and neither may open a page
  // twice.
  EXPECT_EQ(engine::UrlOpener::Opened(),
            (std::vector<std::string>{options->PrivacyPolicyUrl, options->TermsUrl}));
  ASSERT_FALSE(PopUps::GDPRPopUp::IsOpen);
  ASSERT_TRUE(ClickText("Ad Consent"));
  StepFrames(2);
  EXPECT_TRUE(PopUps::GDPRPopUp::IsOpen) << "the consent form is asked for again";

  // A page that is not a web page is refused.
  options->PrivacyPolicyUrl = "javascript:alert(1)";
  // The handler reads the address at the press, so the changed one is what it judges; the count
  // staying at 2 shows that nothing was opened.
  options->PrivacyOnClick();
  EXPECT_EQ(engine::UrlOpener::Opened().size(), 2u);
}

TEST_F(OptionsMenuTest, OpenedFromThePauseMenuBackTwiceClosesOnceBackToThePauseMenu) {
  Load();
  menus->DisplayPauseMenu();
  Open();
  EXPECT_EQ(menus->TopMenu(), options);
  // The first press starts the slide-out and the second falls within it. If both counted, the
  // pause menu would go as well and leave one entry instead of the main menu and the pause menu.
  options->OnBackButtonPressed();
  options->OnBackButtonPressed();
  StepFrames(kSlideFrames);
  EXPECT_EQ(menus->TopMenu(), menus->m_MenuPause);
  EXPECT_TRUE(menus->m_MenuPause->IsPanelShowing());
  EXPECT_EQ(menus->Stack().size(), 2u);
}

}  // namespace
