/*
 * Checks the low-pass filter by what it does to sine waves, and the component by whether it is
 * reported as active. PeakThrough runs half a second of a tone through a filter and returns the
 * loudest sample left, which is held against bounds for tones below, at and above the cutoff.
 * Other settings must leave the samples untouched. The component test needs a scene and so runs on
 * the engine fixture.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// The loudest sample of a stereo sine of `hz` after the filter, past its first tenth of
// a second (the filter's settling).
float PeakThrough(LowPass& filter, float hz) {
  const int frames = kRate / 2;
  // Left and right alternate in one buffer that is filtered in place: 22050 frames need 44100
  // floats.
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    const float v = std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(f) /
                             static_cast<float>(kRate));
    samples[static_cast<std::size_t>(f * 2)] = v;
    samples[static_cast<std::size_t>(f * 2 + 1)] = v;
  }
  filter.Process(samples.data(), frames);
  float peak = 0.0f;
  // A tenth of a second is 4410 frames, so the scan starts at float 8820.
  for (std::size_t i = static_cast<std::size_t>(kRate / 10) * 2; i < samples.size(); ++i)
    peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

struct ToneCase {
  float hz;
  float lowest, highest;  // the peak's bounds through a 1 kHz flat filter
};

class LowPassTest : public ::testing::TestWithParam<ToneCase> {};

TEST_P(LowPassTest, KeepsWhatLiesUnderTheCutoffAndCutsWhatLiesOver) {
  LowPass filter(kRate, 2);
  // 0.7071 is about 1/sqrt(2), the Q at which a second-order low-pass has no bump before its
  // cutoff. Its gain at the cutoff is then also about 0.707, inside the 0.66 to 0.75 allowed for
  // the 1000 Hz tone.
  filter.Set(1000.0f, 0.7071f);
  const float peak = PeakThrough(filter, GetParam().hz);
  EXPECT_GE(peak, GetParam().lowest) << GetParam().hz << " Hz";
  EXPECT_LE(peak, GetParam().highest) << GetParam().hz << " Hz";
}

INSTANTIATE_TEST_SUITE_P(Tones, LowPassTest,
                         ::testing::Values(ToneCase{100.0f, 0.97f, 1.01f},    // passes
                                           ToneCase{1000.0f, 0.66f, 0.75f},   // -3 dB
                                           ToneCase{8000.0f, 0.0f, 0.03f}));  // cut

TEST(LowPassSettingsTest, ACutoffAtOrOverHalfTheRateOrNotAboveZeroPassesUnchanged) {
  // 22050 is exactly half of kRate, so the limit itself counts as passing unchanged.
  for (const float cutoff : {22050.0f, 30000.0f, 0.0f, -5.0f}) {
    LowPass filter(kRate, 2);
    filter.Set(cutoff, 1.0f);
    std::vector<float> samples{0.5f, -0.5f, 0.25f, 1.0f};
    const std::vector<float> before = samples;
    filter.Process(samples.data(), 2);
    EXPECT_EQ(samples, before) << cutoff;
  }
}

class AudioLowPassFilterTest : public testing::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    LoadEmptyScene();
  }
};

TEST_F(AudioLowPassFilterTest, OnlyAnEnabledFilterOnAnActiveObjectFilters) {
  EXPECT_EQ(AudioLowPassFilter::Active(), nullptr);
  GameObject* listener = GameObject::Create("listener");
  auto* filter = listener->AddComponent<AudioLowPassFilter>();
  EXPECT_EQ(AudioLowPassFilter::Active(), filter);
  filter->SetEnabled(false);
  EXPECT_EQ(AudioLowPassFilter::Active(), nullptr);
  filter->SetEnabled(true);
  // The filter is enabled again first, so the null below can only come from the inactive object.
  listener->SetActive(false);
  EXPECT_EQ(AudioLowPassFilter::Active(), nullptr);
}

}  // namespace
}  // namespace engine
