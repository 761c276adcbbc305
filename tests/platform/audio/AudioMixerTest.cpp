/*
 * Checks how a mixer's named parameters set the gain of its groups. A group's volume is kept in
 * decibels and changed through a name exposed on the mixer, and the linear gain follows from it.
 * Wrong names and duplicates are reported as errors, which the tests count with a ConsoleCapture
 * opened after the valid setup.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"

namespace engine {
namespace {

TEST(AudioMixer, ExposedVolumeDrivesItsGroupsGain) {
  auto mixer = AudioMixer::Create("Main");
  auto music = mixer->AddGroup("Music", "Volume_Music");
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->linearGain(), 1.0f);

  EXPECT_TRUE(mixer->SetFloat("Volume_Music", -20.0f));
  // -20 dB is 10^(-20/20) = 0.1.
  EXPECT_NEAR(music->linearGain(), 0.1f, 1e-5f);
  EXPECT_EQ(mixer->GetFloat("Volume_Music"), -20.0f);

  EXPECT_TRUE(mixer->SetFloat("Volume_Music", AudioMixer::kMuteDecibels));
  EXPECT_FLOAT_EQ(music->linearGain(), 0.0f);
}

TEST(AudioMixer, DecibelsToLinear) {
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(0.0f), 1.0f);
  EXPECT_NEAR(AudioMixer::DecibelsToLinear(-6.0206f), 0.5f, 1e-4f);
  // The curve is cut at -80 dB: the formula would still give 0.0001 there, but from that point
  // down the gain is zero, while just above it stays positive.
  EXPECT_GT(AudioMixer::DecibelsToLinear(-79.9f), 0.0f);
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-80.0f), 0.0f);
  EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(-200.0f), 0.0f);
}

TEST(AudioMixer, UnknownParameterIsLoggedAndChangesNothing) {
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX", "Volume_SFX");
  ConsoleCapture log;
  EXPECT_FALSE(mixer->SetFloat("Volume_Sfx", -80.0f));  // names match exactly
  // A failed read must leave the caller's variable as it was, so it starts at a value the mixer
  // was never given.
  float value = 7.0f;
  EXPECT_FALSE(mixer->GetFloat("Volume_Music", value));
  EXPECT_FLOAT_EQ(value, 7.0f);
  EXPECT_EQ(log.Count(LogType::Error), 2);
  EXPECT_TRUE(log.Contains("Volume_Sfx"));
  EXPECT_FLOAT_EQ(sfx->volumeDecibels(), 0.0f);
}

TEST(AudioMixer, NamesAreUniqueAndGroupsAreFoundByName) {
  auto mixer = AudioMixer::Create("Main");
  auto music = mixer->AddGroup("Music", "Volume_Music");
  auto sfx = mixer->AddGroup("SFX");
  ConsoleCapture log;
  // A repeated group name logs an error yet returns the existing group, while a parameter name
  // already taken gives null. With the two refused exposures below, one of them for another
  // mixer's group, that makes four errors.
  EXPECT_EQ(mixer->AddGroup("Music"), music);
  EXPECT_EQ(mixer->AddGroup("Other", "Volume_Music"), nullptr);
  EXPECT_FALSE(mixer->ExposeVolume(*sfx, "Volume_Music"));
  auto other = AudioMixer::Create("Other")->AddGroup("Lone");
  EXPECT_FALSE(mixer->ExposeVolume(*other, "Volume_Lone"));
  EXPECT_EQ(log.Count(LogType::Error), 4);

  EXPECT_TRUE(mixer->ExposeVolume(*sfx, "Volume_SFX"));
  EXPECT_EQ(mixer->FindGroup("SFX"), sfx);
  EXPECT_EQ(mixer->FindGroup("Nothing"), nullptr);
  EXPECT_EQ(mixer->groups().size(), 2u);
  EXPECT_EQ(mixer->exposedParameters(), (std::vector<std::string>{"Volume_Music", "Volume_SFX"}));
}

TEST(AudioMixer, AGroupKeepsItsMixerAlive) {
  AudioMixerGroupPtr group;
  {
    // This pointer goes away with the scope, so afterwards only the group can be keeping the mixer
    // alive.
    auto mixer = AudioMixer::Create("Main");
    group = mixer->AddGroup("Music", "Volume_Music");
  }
  EXPECT_TRUE(group->audioMixer().SetFloat("Volume_Music", -10.0f));
  EXPECT_FLOAT_EQ(group->volumeDecibels(), -10.0f);
}

}  // namespace
}  // namespace engine
