/*
 * Finds the filter component in force and runs a two-pole low-pass over interleaved samples in
 * place. Set turns cutoff and Q into coefficients, Process applies them with a separate history
 * per channel, and Clear drops that history. Until Set has been given a cutoff in range, Process
 * leaves the samples alone.
 */
#include "platform/audio/AudioLowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace engine {

const AudioLowPassFilter* AudioLowPassFilter::Active() {
  for (const AudioLowPassFilter* filter : Object::FindObjectsOfType<AudioLowPassFilter>())
    if (filter->enabled() && filter->gameObject().activeInHierarchy())
      return filter;
  return nullptr;
}

LowPass::LowPass(int frequency, int channels)
    : frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)),
      history_(static_cast<std::size_t>(std::max(1, channels))) {}

void LowPass::Set(float cutoffFrequency, float resonanceQ) {
  const float nyquist = static_cast<float>(frequency_) * 0.5f;
  // Written as a negation so that a NaN cutoff also passes the sound through.
  passes_ = !(cutoffFrequency > 0.0f) || cutoffFrequency >= nyquist;
  if (passes_)
    return;
  // The usual two-pole low-pass: its gain is 1 at rest, -3 dB at the cutoff for a flat Q.
  const float q = std::max(0.1f, resonanceQ);
  const float w =
      2.0f * std::numbers::pi_v<float> * cutoffFrequency / static_cast<float>(frequency_);
  const float alpha = std::sin(w) / (2.0f * q);
  const float cosw = std::cos(w);
  // Dividing by a0 here spares Process a division per sample. A cutoff at a quarter of the rate
  // with Q 1 gives alpha 0.5, a0 1.5, b0 and b2 1/3, b1 2/3, a1 0 and a2 1/3.
  const float a0 = 1.0f + alpha;
  b0_ = (1.0f - cosw) * 0.5f / a0;
  b1_ = (1.0f - cosw) / a0;
  b2_ = b0_;
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

void LowPass::Process(float* samples, int frames) {
  if (passes_ || samples == nullptr)
    return;
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels_; ++c) {
      float& x = samples[static_cast<std::size_t>(f * channels_ + c)];
      History& h = history_[static_cast<std::size_t>(c)];
      const float y = b0_ * x + b1_ * h.x1 + b2_ * h.x2 - a1_ * h.y1 - a2_ * h.y2;
      h.x2 = h.x1;
      // The input goes into the history before `x`, a reference into the buffer, is overwritten
      // with the output.
      h.x1 = x;
      h.y2 = h.y1;
      h.y1 = y;
      x = y;
    }
  }
}

void LowPass::Clear() {
  std::fill(history_.begin(), history_.end(), History{});
}

}  // namespace engine
