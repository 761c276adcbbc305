/*
 * Exercises the sound service over a small library: which entry plays, how music entries exclude
 * each other, and how muting a group reaches both the mixer and the saved preferences. Most tests
 * get the service from Controller(), which attaches two music entries and one effect as children,
 * and then read the outcome from the service's dictionary or from the mixer's volume parameters.
 * Preferences that should count at start have to be written before Controller() is called and a
 * frame is stepped. The last tests cover the helper that turns names into sound types.
 */
#include "run/audio/SoundController.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/prefs/TWPref.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "run/audio/GameAudioMixer.h"
#include "run/audio/SoundControlHelper.h"
#include "run/audio/SoundSource.h"
#include "tests/support/EngineFixture.h"

namespace {

class SoundControllerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  // The service with its library: one child per entry.
  SoundController& Controller() {
    // Meant to be called once per test, since each call adds three more children to the instance.
    SoundController* c = SoundController::Instance();
    for (auto [type, mix] : {std::pair{SoundType::Music_Ode, AudioMixType::Music},
                             std::pair{SoundType::Music_Blues, AudioMixType::Music},
                             std::pair{SoundType::SFX_cash, AudioMixType::SoundFX}}) {
      engine::GameObject* child = engine::GameObject::Create(ToString(type), &c->gameObject());
      auto* entry = child->AddComponent<SoundSource>();
      entry->type = type;
      entry->mixType = mix;
      entry->clip = engine::AudioClip::Tone(ToString(type), 440.0f, 1.0f);
    }
    return *c;
  }
  // at() throws for a type without an entry, so this suits only the types that Controller() added.
  static engine::AudioSource* SourceOf(SoundController& c, SoundType type) {
    return c.soundDictionary.at(type)->source.Get();
  }
  // The fallback of 99 is no level that these tests expect, so a missing parameter fails the
  // comparison instead of passing as 0.
  static float Volume(const char* group) {
    return GameAudioMixer::Mixer().GetFloat(std::string("Volume_") + group).value_or(99.0f);
  }
};

TEST_F(SoundControllerTest, ASecondMusicEntryStopsTheFirst) {
  SoundController& c = Controller();
  c.PlaySound(SoundType::Music_Ode);
  engine::AudioSource* ode = SourceOf(c, SoundType::Music_Ode);
  ASSERT_NE(ode, nullptr);
  EXPECT_TRUE(ode->isPlaying());
  EXPECT_EQ(ode->outputAudioMixerGroup, GameAudioMixer::MusicGroup());
  c.PlaySound(SoundType::SFX_cash);
  EXPECT_TRUE(ode->isPlaying()) << "an effect leaves the music alone";
  EXPECT_EQ(SourceOf(c, SoundType::SFX_cash)->outputAudioMixerGroup,
            GameAudioMixer::SoundEffectsGroup());
  c.PlaySound(SoundType::Music_Blues);
  EXPECT_FALSE(ode->isPlaying());
  EXPECT_TRUE(SourceOf(c, SoundType::Music_Blues)->isPlaying());
  // The static handle must follow the switch and name the same object that the dictionary holds.
  EXPECT_EQ(SoundSource::musicSoundSource.Get(),
            c.soundDictionary.at(SoundType::Music_Blues).Get());
}

// SFX_phone is not in the library. The size check catches a lookup that inserts an empty entry, as
// operator[] on a map would.
TEST_F(SoundControllerTest, AbsentTypesPlayAndStopNothing) {
  SoundController& c = Controller();
  c.PlaySound(SoundType::SFX_phone);
  c.StopSound(SoundType::SFX_phone);
  EXPECT_EQ(c.soundDictionary.count(SoundType::SFX_phone), 0u);
  EXPECT_EQ(c.soundDictionary.size(), 3u);
}

TEST_F(SoundControllerTest, SavedSwitchesMuteTheirGroupsAtStart) {
  // One switch is saved on and the other off, so mixing up the two keys would show in the levels.
  TWPrefBool("TWMusicMute", false).SetValue(true);
  TWPrefBool("TWSFXMute", false).SetValue(false);
  Controller();
  StepFrames(1);
  EXPECT_FLOAT_EQ(Volume("Music"), -80.0f);
  EXPECT_FLOAT_EQ(Volume("SFX"), 0.0f);
}

// The one-argument form flips the group's present state. Effects are flipped twice and end at 0,
// while music is flipped once and stays at -80.
TEST_F(SoundControllerTest, TogglingAGroupSavesItsSwitch) {
  SoundController& c = Controller();
  StepFrames(1);
  c.MuteAudioMixerGroup(c.soundEffectMixerGroup);
  EXPECT_TRUE(SoundController::SFXMute());
  EXPECT_TRUE(TWPrefBool::GetBool("TWSFXMute", false));
  EXPECT_FALSE(SoundController::MusicMute());
  c.MuteAudioMixerGroup(c.musicMixerGroup);
  EXPECT_TRUE(TWPrefBool::GetBool("TWMusicMute", false));
  c.MuteAudioMixerGroup(c.soundEffectMixerGroup);
  EXPECT_FALSE(TWPrefBool::GetBool("TWSFXMute", true));
  EXPECT_FLOAT_EQ(Volume("SFX"), 0.0f);
  EXPECT_FLOAT_EQ(Volume("Music"), -80.0f);
}

TEST_F(SoundControllerTest, UnmutingRestoresTheGroupsOwnLevel) {
  SoundController& c = Controller();
  // A level other than 0 tells restoring musicVolume apart from a plain reset: after the mute, the
  // group has to come back at -6.
  c.musicVolume = -6.0f;
  c.MuteAudioMixerGroup(AudioMixType::Music, true);
  c.MuteAudioMixerGroup(AudioMixType::Music, false);
  EXPECT_FLOAT_EQ(Volume("Music"), -6.0f);
}

TEST_F(SoundControllerTest, IsMixerMuteOnlyAtExactlyMinusEighty) {
  SoundController& c = Controller();
  // The values on either side of -80 both read as not muted, so a comparison with "at or below"
  // would fail on -80.5.
  for (auto [level, muted] : {std::pair{-80.0f, true}, std::pair{-79.99f, false},
                              std::pair{-80.5f, false}, std::pair{0.0f, false}}) {
    GameAudioMixer::Mixer().SetFloat("Volume_SFX", level);
    EXPECT_EQ(c.IsMixerMute(c.soundEffectMixerGroup), muted) << level;
  }
}

TEST_F(SoundControllerTest, AGroupWithoutItsParameterIsLoggedAndLeftAlone) {
  SoundController& c = Controller();
  // The group belongs to another mixer, so the game's mixer has no volume parameter for it. This
  // group and the null one must log one error each, and the queries fall back to not muted and 0.
  auto stray = engine::AudioMixer::Create("Other")->AddGroup("Stray");
  engine::ConsoleCapture log;
  c.MuteAudioMixerGroup(stray, true);
  c.MuteAudioMixerGroup(nullptr, true);
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_FALSE(c.IsMixerMute(stray));
  EXPECT_FLOAT_EQ(c.GetMixerVolume(stray), 0.0f);
}

TEST_F(SoundControllerTest, TimeScaledSoundsTakeTheScaleAsTheirPitch) {
  SoundController& c = Controller();
  c.soundDictionary.clear();
  // After the clear, the at() below would throw unless this call registered the child entries
  // again.
  c.SetDictionaries();
  c.soundDictionary.at(SoundType::Music_Ode)->AffectedByTimeScale = false;
  c.PlaySound(SoundType::Music_Ode);
  c.PlaySound(SoundType::SFX_cash);
  StepFrames(1);
  // At scale 0 the effect's pitch drops to 0, while the music, which is opted out, keeps 1. A
  // frame has to pass after each change before the pitch is read.
  engine::Time::SetTimeScale(0.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(SourceOf(c, SoundType::SFX_cash)->pitch, 0.0f);
  EXPECT_FLOAT_EQ(SourceOf(c, SoundType::Music_Ode)->pitch, 1.0f);
  engine::Time::SetTimeScale(1.0f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(SourceOf(c, SoundType::SFX_cash)->pitch, 1.0f);
}

TEST_F(SoundControllerTest, TheHelperPlaysByExactNameAndLogsOthers) {
  SoundController& c = Controller();
  auto* helper = engine::GameObject::Create("events")->AddComponent<SoundControlHelper>();
  // The controller already exists, so adding the helper to an active object is enough to bind it.
  EXPECT_EQ(helper->controller.Get(), &c);
  helper->PlaySound("SFX_cash");
  EXPECT_TRUE(SourceOf(c, SoundType::SFX_cash)->isPlaying());
  engine::ConsoleCapture log;
  // Names match by case, so this fails although "SFX_cash" has just played. Together with the
  // unknown name below it makes two errors.
  helper->PlaySound("sfx_cash");
  helper->PlaySoundOneShot("Nothing");
  EXPECT_EQ(log.Count(engine::LogType::Error), 2);
  EXPECT_TRUE(log.Contains("Failed to parse soundtype : "));
}

TEST_F(SoundControllerTest, TheHelperMakesAControllerFromItsTemplateWhenThereIsNone) {
  auto* helperObject = engine::GameObject::Create("events");
  // Kept inactive while the component is added, so that the template can be set first. Activation
  // then finds no controller and has to call the template exactly once.
  helperObject->SetActive(false);
  auto* helper = helperObject->AddComponent<SoundControlHelper>();
  int made = 0;
  helper->soundControllerTemplate = [&made] {
    ++made;
    engine::GameObject* go = engine::GameObject::Create("Sound Controller");
    go->AddComponent<SoundController>();
    return go;
  };
  helperObject->SetActive(true);
  EXPECT_EQ(made, 1);
  ASSERT_NE(helper->controller.Get(), nullptr);
  EXPECT_EQ(helper->controller.Get(), SoundController::Instance());
}

}  // namespace
