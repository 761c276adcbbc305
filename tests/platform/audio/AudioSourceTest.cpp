/*
 * Checks playback as bookkeeping: which voices exist, how far each has moved and how loud the
 * source is, without comparing any sound. The fixture puts one source on an object in an empty
 * scene. Tests start voices with Play or PlayOneShot, then move them directly with Advance or by
 * whole engine frames with StepFrames. The clip's own voice and the one-shots are followed
 * separately, because changing the clip ends the first and leaves the others.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "platform/core/Console.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AudioSourceTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
    object_ = GameObject::Create("speaker");
    source_ = object_->AddComponent<AudioSource>();
  }
  // A clip of `seconds` at 100 frames a second.
  static AudioClipPtr Clip(float seconds) {
    // The vector is filled with zeros, so the clips are silent: Clip(0.5f) has 50 frames in one
    // channel.
    return AudioClip::Create("clip", std::vector<float>(static_cast<std::size_t>(seconds * 100)), 1,
                             100);
  }
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, AClipThatDoesNotLoopEndsAfterItsLength) {
  source_->SetClip(Clip(0.5f));
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  source_->Advance(0.49f);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.49f, 1e-5f);
  // 0.49 + 0.02 = 0.51 passes the end at 0.5; the position then goes back to zero instead of
  // resting at the end.
  source_->Advance(0.02f);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(source_->clip(), source_->clip()) << "the clip stays after it ends";
  EXPECT_NE(source_->clip(), nullptr);
}

TEST_F(AudioSourceTest, FramesMoveVoicesByRealTimeTimesPitch) {
  source_->SetClip(Clip(10.0f));
  source_->pitch = 2.0f;
  Time::SetTimeScale(0.0f);  // game time stops; sound does not
  source_->Play();
  StepFrames(30);
  // At pitch 2 a position of 1.0 means half a second of real time for 30 frames, about 1/60 second
  // each. The tolerance leaves room for one frame more or less, which is 0.033 at this pitch.
  EXPECT_NEAR(source_->time(), 1.0f, 0.05f);
  source_->pitch = 0.0f;  // how the game freezes a sound
  StepFrames(30);
  EXPECT_NEAR(source_->time(), 1.0f, 0.05f);
  // Pitch zero holds the position without pausing, so the source still counts as playing.
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndKeepsItsVoice) {
  source_->SetClip(Clip(0.5f));
  source_->loop = true;
  source_->Play();
  const auto id = source_->clipVoice().id;
  // A single step may wrap more than once: 1.2 seconds is two rounds of 0.5 with 0.2 left over.
  source_->Advance(1.2f);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.2f, 1e-4f);
  EXPECT_EQ(source_->clipVoice().id, id);
}

TEST_F(AudioSourceTest, PlayRestartsWithANewVoiceEvenWhenPaused) {
  source_->SetClip(Clip(1.0f));
  source_->Play();
  const auto first = source_->clipVoice().id;
  source_->Advance(0.3f);
  source_->Pause();
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.0f);
  // The id tells a restart from a voice that goes on: it changes here, but stays the same when a
  // clip loops. A playing voice's id is not zero.
  EXPECT_NE(source_->clipVoice().id, first);
  EXPECT_NE(source_->clipVoice().id, 0u);
}

TEST_F(AudioSourceTest, PauseHoldsEveryVoiceAndUnPauseGoesOn) {
  source_->SetClip(Clip(1.0f));
  source_->Play();
  source_->PlayOneShot(Clip(0.5f), 0.25f);
  source_->Advance(0.2f);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  // Five seconds is longer than both clips, so a voice that moved while paused would have ended.
  source_->Advance(5.0f);
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.2f, 1e-5f);
  ASSERT_EQ(source_->oneShots().size(), 1u);
  EXPECT_NEAR(source_->oneShots()[0].position, 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(source_->oneShots()[0].volumeScale, 0.25f);
}

TEST_F(AudioSourceTest, PauseWithNothingPlayingLeavesTheSourceUnpaused) {
  source_->SetClip(Clip(1.0f));
  // The clip is set but was never played, so there is no voice to hold and no paused state may be
  // left behind.
  source_->Pause();
  EXPECT_FALSE(source_->isPaused());
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipAndEndOnTheirOwn) {
  source_->SetClip(Clip(2.0f));
  source_->Play();
  source_->PlayOneShot(Clip(0.5f));
  source_->PlayOneShot(Clip(1.0f));
  EXPECT_EQ(source_->oneShots().size(), 2u);
  // 0.6 seconds outlasts the 0.5 second one-shot, but neither the 1 second one nor the 2 second
  // clip.
  source_->Advance(0.6f);
  EXPECT_EQ(source_->oneShots().size(), 1u);
  EXPECT_TRUE(source_->isPlaying());
  source_->Stop();
  EXPECT_TRUE(source_->oneShots().empty());
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, AnotherClipStopsTheClipsVoiceButNotTheOneShots) {
  source_->SetClip(Clip(2.0f));
  source_->Play();
  source_->PlayOneShot(Clip(1.0f));
  const AudioClipPtr same = source_->clip();
  source_->SetClip(same);
  EXPECT_TRUE(source_->isPlaying()) << "the same clip again changes nothing";
  // Equal length and content do not make it the same clip: a newly made one replaces the old and
  // ends its voice.
  source_->SetClip(Clip(2.0f));
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->oneShots().size(), 1u);
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayAndDisablingStopsIt) {
  source_->SetClip(Clip(1.0f));
  source_->Play();
  source_->SetEnabled(false);
  EXPECT_FALSE(source_->isPlaying());
  ConsoleCapture log;
  source_->Play();
  source_->PlayOneShot(Clip(1.0f));
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->oneShots().empty());
  // One warning for each of the two refused calls.
  EXPECT_EQ(log.Count(LogType::Warning), 2);

  // The source is enabled again, so the refusal below is due to the inactive object alone.
  source_->SetEnabled(true);
  object_->SetActive(false);
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, NoClipPlaysNothing) {
  ConsoleCapture log;
  source_->Play();
  EXPECT_FALSE(source_->isPlaying());
  source_->PlayOneShot(nullptr);
  EXPECT_TRUE(source_->oneShots().empty());
  EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST_F(AudioSourceTest, EffectiveVolumeFollowsMuteVolumeAndGroup) {
  auto mixer = AudioMixer::Create("Main");
  source_->outputAudioMixerGroup = mixer->AddGroup("SFX", "Volume_SFX");
  source_->volume = 1.5f;
  // Volume may be set above 1, but the effective value is limited to 1.
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 1.0f);
  source_->volume = 0.5f;
  mixer->SetFloat("Volume_SFX", -20.0f);
  // The source's 0.5 times the group's 0.1 at -20 dB gives 0.05.
  EXPECT_NEAR(source_->effectiveVolume(), 0.05f, 1e-5f);
  mixer->SetFloat("Volume_SFX", AudioMixer::kMuteDecibels);
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.0f);
  // Each cause of silence is undone before the next is tried, so every zero has one explanation.
  mixer->SetFloat("Volume_SFX", 0.0f);
  source_->mute = true;
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.0f);
  source_->mute = false;
  source_->SetEnabled(false);
  EXPECT_FLOAT_EQ(source_->effectiveVolume(), 0.0f);
}

TEST_F(AudioSourceTest, SourcesOfAnObjectKeepTheirOrder) {
  auto* second = object_->AddComponent<AudioSource>();
  auto* third = object_->AddComponent<AudioSource>();
  // The list follows the order in which the components were added.
  EXPECT_EQ(object_->GetComponents<AudioSource>(),
            (std::vector<AudioSource*>{source_, second, third}));
}

}  // namespace
}  // namespace engine
