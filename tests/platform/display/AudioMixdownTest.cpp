/*
 * Plays AudioSource components through an AudioMixdown and reads the samples that come out. The
 * fixture's Mix calls Follow and then renders interleaved stereo; it keeps one mixdown between
 * calls, so play heads go on from where the last call left them. Constant clips let a test read
 * gains off the output, and ramps let it read positions. No real time passes: the frames asked for
 * are the only clock.
 */
#include "platform/display/AudioMixdown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/EngineFixture.h"

namespace engine::display {
namespace {

constexpr int kRate = 100;  // clip and output frames per second: one sample a frame

AudioClipPtr Constant(float value, int frames = kRate) {
  return AudioClip::Create("constant", std::vector<float>(static_cast<std::size_t>(frames), value),
                           1, kRate);
}

// Sample i is i / 100: where the play head was can be read off the output.
AudioClipPtr Ramp(int frames = kRate) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i)
    samples.push_back(static_cast<float>(i) / 100.0f);
  return AudioClip::Create("ramp", samples, 1, kRate);
}

class AudioMixdownTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
  AudioSource* Source(AudioClipPtr clip) {
    auto* source = GameObject::Create("source")->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }
  // The left channel of the next `frames` frames (the right one must match).
  std::vector<float> Mix(int frames, int rate = kRate) {
    // The output rate is set at construction, so another rate needs a new mixdown. At the same
    // rate the old one stays, which the tests that mix several times in a row depend on.
    if (!mixdown || mixdown->frequency() != rate)
      mixdown = std::make_unique<AudioMixdown>(rate, 2);
    mixdown->Follow();
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixdown->Mix(out.data(), frames);
    std::vector<float> left;
    for (int f = 0; f < frames; ++f) {
      // Frame f has its left sample at 2f and its right one at 2f + 1; a mono clip must reach both
      // alike.
      EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(f * 2)],
                      out[static_cast<std::size_t>(f * 2 + 1)]);
      left.push_back(out[static_cast<std::size_t>(f * 2)]);
    }
    return left;
  }
  // Null until the first call of Mix, so voiceCount can be asked only after that.
  std::unique_ptr<AudioMixdown> mixdown;
};

struct GainCase {
  const char* name;
  // Runs when both sources have their clips but before the test plays them, so a case may change
  // gains, swap a clip or take it away.
  std::function<void(AudioSource& a, AudioSource& b)> set;
  float expected;  // a plays 0.2, b plays 0.4
};

void PrintTo(const GainCase& c, std::ostream* os) {
  *os << c.name;
}

class TwoSources : public AudioMixdownTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(TwoSources, MixIntoOneBufferAtTheirGains) {
  AudioSource* a = Source(Constant(0.2f));
  AudioSource* b = Source(Constant(0.4f));
  GetParam().set(*a, *b);
  // One case removes the clip of a; then there is nothing to start and b alone should be heard.
  if (a->clip())
    a->Play();
  b->Play();
  for (float sample : Mix(10))
    EXPECT_NEAR(sample, GetParam().expected, 1e-5f);
}

// The expected values are sums of clip value times gain. At volume 0.5 the first source gives 0.1,
// and 0.1 + 0.4 = 0.5; a volume of 3 counts as 1, so the sum stays at 0.6.
INSTANTIATE_TEST_SUITE_P(
    Gains, TwoSources,
    ::testing::Values(GainCase{"full", [](AudioSource&, AudioSource&) {}, 0.6f},
                      GainCase{"volume", [](AudioSource& a, AudioSource&) { a.volume = 0.5f; },
                               0.5f},
                      GainCase{"volumeAboveOneIsOne",
                               [](AudioSource& a, AudioSource&) { a.volume = 3.0f; }, 0.6f},
                      GainCase{"mute", [](AudioSource&, AudioSource& b) { b.mute = true; }, 0.2f},
                      GainCase{"group",
                               [](AudioSource& a, AudioSource& b) {
                                 auto mixer = AudioMixer::Create("Main");
                                 auto sfx = mixer->AddGroup("Sfx", "Volume_Sfx");
                                 // A gain of d decibels is a factor of 10^(d / 20), which makes
                                 // this 0.5: (0.2 + 0.4) * 0.5 = 0.3.
                                 mixer->SetFloat("Volume_Sfx", -6.0206f);  // half
                                 a.outputAudioMixerGroup = sfx;
                                 b.outputAudioMixerGroup = sfx;
                               },
                               0.3f},
                      GainCase{"groupMuted",
                               [](AudioSource& a, AudioSource&) {
                                 auto mixer = AudioMixer::Create("Main");
                                 a.outputAudioMixerGroup = mixer->AddGroup("Music", "Volume_Music");
                                 mixer->SetFloat("Volume_Music", AudioMixer::kMuteDecibels);
                               },
                               0.4f},
                      GainCase{"disabledSourceIsStopped",
                               [](AudioSource& a, AudioSource&) {
                                 // Played first, so that disabling has a running voice to stop.
                                 a.Play();
                                 a.SetEnabled(false);
                                 a.SetClip(nullptr);
                               },
                               0.4f},
                      GainCase{"loudSumIsHeld",
                               [](AudioSource& a, AudioSource& b) {
                                 // Together 1.8, which is beyond full scale; the output has to
                                 // stop at 1.
                                 a.SetClip(Constant(0.9f));
                                 b.SetClip(Constant(0.9f));
                               },
                               1.0f}),
    [](const ::testing::TestParamInfo<GainCase>& p) { return std::string(p.param.name); });

TEST_F(AudioMixdownTest, AnEnabledLowPassFilterMufflesTheWholeMixUntilItIsOff) {
  // The fastest sound the output can carry: +0.5, -0.5, ... looping.
  std::vector<float> buzz;
  for (int i = 0; i < kRate; ++i)
    buzz.push_back(i % 2 == 0 ? 0.5f : -0.5f);
  AudioSource* source = Source(AudioClip::Create("buzz", buzz, 1, kRate));
  source->loop = true;
  source->Play();
  // The filter sits on an object of its own, apart from the source, and still acts on the whole
  // mix.
  auto* filter = GameObject::Create("listener")->AddComponent<AudioLowPassFilter>();
  // The buzz repeats every two frames, so at 100 frames per second it is a 50 Hz tone, ten times
  // this cutoff.
  filter->cutoffFrequency = 5.0f;
  filter->lowpassResonanceQ = 0.7071f;
  // A filter takes some frames to settle, so the last of 60 is judged and not the first.
  std::vector<float> muffled = Mix(60);
  EXPECT_LT(std::fabs(muffled.back()), 0.05f) << "the buzz is cut";
  filter->SetEnabled(false);
  std::vector<float> plain = Mix(4);
  // The very first frame must be back at full size. The absolute value leaves open on which half
  // of the buzz the play head stands.
  EXPECT_NEAR(std::fabs(plain[0]), 0.5f, 1e-5f) << "off again, the mix is as it was";
}

TEST_F(AudioMixdownTest, PitchMovesThePlayHeadFasterOrSlower) {
  AudioSource* source = Source(Ramp());
  // Frame n now reads sample 2n, so frame 3 reads sample 6, which is 0.06.
  source->pitch = 2.0f;
  source->Play();
  std::vector<float> fast = Mix(4);
  EXPECT_NEAR(fast[0], 0.00f, 1e-5f);
  EXPECT_NEAR(fast[1], 0.02f, 1e-5f);
  EXPECT_NEAR(fast[3], 0.06f, 1e-5f);
  // Half speed reads between the samples.
  source->Stop();
  source->pitch = 0.5f;
  source->Play();
  std::vector<float> slow = Mix(4);
  // Frame 1 stands at position 0.5, and halfway between 0.00 and 0.01 is 0.005.
  EXPECT_NEAR(slow[1], 0.005f, 1e-5f);
  EXPECT_NEAR(slow[3], 0.015f, 1e-5f);
  // A faster output reads the clip at its own rate: two output frames a sample.
  source->Stop();
  source->pitch = 1.0f;
  source->Play();
  std::vector<float> resampled = Mix(4, 2 * kRate);
  // At 200 output frames per second the head moves 100 / 200 = 0.5 samples a frame: frame 1 falls
  // between two samples and frame 2 lands on sample 1.
  EXPECT_NEAR(resampled[1], 0.005f, 1e-5f);
  EXPECT_NEAR(resampled[2], 0.01f, 1e-5f);
  // Pitch 0 holds still and is silent.
  source->pitch = 0.0f;
  // After four frames of half a sample the head stands at sample 2, whose value is 0.02. An exact
  // 0 therefore shows silence, not a sample held.
  for (float s : Mix(3, 2 * kRate))
    EXPECT_EQ(s, 0.0f);
}

TEST_F(AudioMixdownTest, ClipsEndOrLoopAndPausedVoicesHold) {
  AudioSource* once = Source(Ramp(4));
  once->Play();
  std::vector<float> out = Mix(6);
  EXPECT_NEAR(out[3], 0.03f, 1e-5f);
  EXPECT_EQ(out[4], 0.0f);
  // The clip has four samples, so the voice ended within the six frames and the mixdown has let it
  // go.
  EXPECT_EQ(mixdown->voiceCount(), 0);
  // The source may still count the voice as playing; it is not heard again.
  EXPECT_EQ(Mix(2), (std::vector<float>{0, 0}));

  once->Stop();
  once->loop = true;
  once->Play();
  // The loop is four samples long: frame 4 reads sample 0 again and frame 5 reads sample 1.
  out = Mix(6);
  EXPECT_NEAR(out[4], 0.0f, 1e-5f);
  EXPECT_NEAR(out[5], 0.01f, 1e-5f);

  // Six frames into a loop of four the head is at 6 - 4 = 2. The two frames mixed during the pause
  // must not move it, so the next sample heard is 0.02.
  once->Pause();
  EXPECT_EQ(Mix(2), (std::vector<float>{0, 0}));
  once->UnPause();
  EXPECT_NEAR(Mix(1)[0], 0.02f, 1e-5f);  // on from where it was held
}

TEST_F(AudioMixdownTest, OneShotsLayerOverTheClipAtTheirScale) {
  AudioSource* source = Source(Constant(0.1f));
  source->Play();
  // Adds 0.4 * 0.5 = 0.2 to the clip's 0.1 for the two frames it lasts; the clip itself plays on
  // underneath.
  source->PlayOneShot(Constant(0.4f, 2), 0.5f);
  std::vector<float> out = Mix(3);
  EXPECT_NEAR(out[0], 0.3f, 1e-5f);
  EXPECT_NEAR(out[1], 0.3f, 1e-5f);
  EXPECT_NEAR(out[2], 0.1f, 1e-5f);  // the one-shot is over
}

TEST_F(AudioMixdownTest, StereoClipsKeepTheirSides) {
  // Samples are interleaved, left before right, so these four make two frames.
  AudioSource* source = Source(AudioClip::Create("stereo", {0.1f, -0.3f, 0.1f, -0.3f}, 2, kRate));
  source->Play();
  // A mixdown of its own, because the fixture's Mix expects both channels to be equal and returns
  // only the left one.
  AudioMixdown stereo(kRate, 2);
  stereo.Follow();
  float out[4];
  stereo.Mix(out, 2);
  EXPECT_FLOAT_EQ(out[0], 0.1f);
  EXPECT_FLOAT_EQ(out[1], -0.3f);
}

}  // namespace
}  // namespace engine::display
