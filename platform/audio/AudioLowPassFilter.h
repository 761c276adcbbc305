#pragma once
// A low-pass filter as state: put on the object that listens (the main camera), it
// muffles everything the game plays, music and effects alike, while it is enabled on an
// active object. A real output follows it through LowPass below.
//
//   cutoffFrequency     Hz; what lies above it is cut, 12 dB per octave
//   lowpassResonanceQ   the peak at the cutoff (0.7071 is flat, higher rings)

#include <vector>

#include "platform/core/Component.h"

namespace engine {

class AudioLowPassFilter : public Component {
 public:
  float cutoffFrequency = 5000.0f;
  float lowpassResonanceQ = 1.0f;

  // The first one that filters now (enabled, on an active object), or none.
  static const AudioLowPassFilter* Active();
};

// The filter on interleaved samples: a two-pole low-pass per channel, whose history is
// kept from one block to the next so the sound runs on smoothly.
class LowPass {
 public:
  LowPass(int frequency, int channels);

  // New settings keep the history; a cutoff at or above half the output's rate, or not
  // above 0, passes the sound unchanged.
  void Set(float cutoffFrequency, float resonanceQ);
  void Process(float* samples, int frames);
  // Forgets the history (the filter was off for a while).
  void Clear();

 private:
  struct History {
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
  };
  int frequency_;
  int channels_;
  bool passes_ = true;
  float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
  std::vector<History> history_;
};

}  // namespace engine
