#pragma once
// What the speakers play: every voice of every audio source mixed into one
// interleaved float buffer at the output's rate. The sources hold the state
// (which voices run, paused or not, volume, pitch, mute, the mixer group); the
// mixdown follows it once per frame and keeps, per voice, a play head of its
// own at the output's rate, so the samples run smoothly between frames.
//
//   gain   the source's effective volume (volume, mute, group volume) times a
//          one-shot's volume scale
//   pitch  the play head moves |pitch| clip frames per clip frame of output time
//          (linear interpolation between samples); a pitch of 0 is silent
//   loop   the clip's voice wraps when its source loops; one-shots never do
//
// A voice is taken up when its id first shows (from the source's position) and
// let go when its id is gone (stopped, restarted, over); one that reaches its
// clip's end first falls silent until then.
// Mono clips play on both channels. While a low-pass filter is on (an enabled
// AudioLowPassFilter on an active object, the listener's), the sum goes through it.
// The sum is held to [-1, 1].
// Main thread only: the output queues what Mix makes.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLowPassFilter.h"

namespace engine {
class AudioSource;
}

namespace engine::display {

class AudioMixdown {
 public:
  AudioMixdown(int frequency, int channels);

  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Reads every source of the loaded scenes.
  void Follow();
  // Mixes `frames` frames into `out` (frames * channels floats, overwritten).
  void Mix(float* out, int frames);
  // Voices that still sound.
  int voiceCount() const;

 private:
  struct Voice {
    AudioClipPtr clip;
    double head = 0.0;  // clip frames
    float gain = 0.0f;
    float step = 0.0f;  // clip frames per output frame
    bool loops = false;
    bool held = false;  // paused
    bool seen = false;
    // Played to its end here; kept silent until its source lets it go too, so
    // it is not taken up again.
    bool finished = false;
  };
  void Take(const AudioSource& source, std::uint64_t id, const AudioClipPtr& clip, float position,
            float volumeScale, bool loops);

  int frequency_;
  int channels_;
  std::unordered_map<std::uint64_t, Voice> voices_;
  LowPass lowPass_;
  bool filtering_ = false;
};

}  // namespace engine::display
