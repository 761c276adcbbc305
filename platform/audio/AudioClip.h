#pragma once
// A sound as PCM samples: interleaved floats in [-1, 1], `channels` per frame,
// `frequency` frames per second. A real output (SDL2) plays the samples as they
// stand; headless code only needs the length.
//
// Clips are shared: sources hold a std::shared_ptr<AudioClip>, and "the same
// clip" means the same object. AudioClip::Load hands out one object per path for
// the whole process, so two templates naming "Sounds/Jump" share it.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  enum class Wave { Sine, Square, Triangle, Noise };

  // Samples are interleaved; a trailing partial frame is dropped. Channels and
  // frequency below 1 are refused (null, with an error logged).
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int channels, int frequency);
  // A placeholder tone: `seconds` of a wave at `hertz`, mono, with short fades at
  // both ends so it does not click. Noise is seeded by the name (same name, same
  // samples).
  static std::shared_ptr<AudioClip> Tone(std::string name, float hertz, float seconds,
                                         Wave wave = Wave::Sine, float amplitude = 0.5f,
                                         int frequency = kDefaultFrequency);
  // A RIFF/WAVE file of PCM (8, 16, 24 or 32 bit) or 32-bit float samples. Anything
  // else is logged and answered with null.
  static std::shared_ptr<AudioClip> DecodeWav(std::string name,
                                              std::span<const std::uint8_t> bytes);
  // The ".wav" file under the resource root for the path without extension
  // ("Sounds/Jump" reads Sounds/Jump.wav), named after the path's last part.
  // The same object for the same path until the process state is reset; a
  // missing or unreadable file logs once and is null.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  static void ResetCache();

  static constexpr int kDefaultFrequency = 22050;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }  // sample rate, frames per second
  // Frames (one sample per channel each).
  int samples() const { return static_cast<int>(data_.size()) / channels_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }

 private:
  AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

  std::string name_;
  std::vector<float> data_;
  int channels_ = 1;
  int frequency_ = kDefaultFrequency;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
