#pragma once
// The speakers: an SDL2 audio device fed from the main thread. Each frame the
// mixdown follows the sources and enough samples are queued to stay a little
// ahead of the device (about three frames), so nothing runs on the audio
// thread but SDL's own copying.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/AudioMixdown.h"

namespace engine::display {

class SdlAudio {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;
  static constexpr float kLeadSeconds = 0.05f;

  // The device, or null with the reason (no sound device, no driver).
  static std::unique_ptr<SdlAudio> Open(std::string* whyNot);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Once per frame, after the engine stepped.
  void Pump();

 private:
  SdlAudio(unsigned device, int frequency, int channels);
  unsigned device_;
  AudioMixdown mixdown_;
  std::vector<float> buffer_;
};

}  // namespace engine::display
