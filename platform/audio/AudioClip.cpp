/*
 * Makes sounds as float samples from three sources: given samples, a computed tone or the bytes of
 * a WAV file. Each successful way ends in Create, which checks channels and rate, so code holding
 * a clip can divide by both. Load puts a process-wide cache in front of DecodeWav, keyed by the
 * path as given. Refused input is logged and answered with null, so callers test the pointer.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <numbers>
#include <optional>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "platform/core/StaticState.h"

namespace engine {

namespace {

// Path to clip; a null entry remembers a path that failed, so it logs once.
std::map<std::string, AudioClipPtr>& Cache() {
  static std::map<std::string, AudioClipPtr> cache;
  return cache;
}
const bool kRegistered = StaticState::Register(&AudioClip::ResetCache);

constexpr float kFadeSeconds = 0.005f;

float WaveAt(AudioClip::Wave wave, double phase, std::uint32_t& noise) {
  switch (wave) {
    case AudioClip::Wave::Sine:
      return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case AudioClip::Wave::Square:
      return phase < 0.5 ? 1.0f : -1.0f;
    case AudioClip::Wave::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case AudioClip::Wave::Noise:
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      return static_cast<float>(noise) / 2147483648.0f - 1.0f;
  }
  return 0.0f;
}

// Little-endian reader over the file's bytes; reads past the end answer nullopt.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::optional<std::uint32_t> U32(std::size_t at) const { return Read(at, 4); }
  std::optional<std::uint32_t> U16(std::size_t at) const { return Read(at, 2); }
  bool Tag(std::size_t at, const char* tag) const {
    return at + 4 <= bytes_.size() && std::memcmp(bytes_.data() + at, tag, 4) == 0;
  }
  std::size_t size() const { return bytes_.size(); }
  const std::uint8_t* data() const { return bytes_.data(); }

 private:
  std::optional<std::uint32_t> Read(std::size_t at, int count) const {
    if (at + static_cast<std::size_t>(count) > bytes_.size())
      return std::nullopt;
    std::uint32_t v = 0;
    // Starts at the highest byte, so the bytes 44 AC 00 00 give 0x0000AC44, which is 44100.
    for (int i = count - 1; i >= 0; --i)
      v = (v << 8) | bytes_[at + static_cast<std::size_t>(i)];
    return v;
  }
  std::span<const std::uint8_t> bytes_;
};

float DecodeSample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    std::uint32_t raw = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                        (static_cast<std::uint32_t>(p[2]) << 16) |
                        (static_cast<std::uint32_t>(p[3]) << 24);
    float f = 0.0f;
    std::memcpy(&f, &raw, sizeof f);
    // NaN and infinities become silence instead of reaching the clip's samples.
    return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
  }
  if (bits == 8)  // 8-bit PCM is unsigned
    return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
  const int bytes = bits / 8;
  std::uint32_t raw = 0;
  for (int i = bytes - 1; i >= 0; --i)
    raw = (raw << 8) | p[i];
  // Sign-extend from the sample's top bit.
  const std::uint32_t sign = 1u << (bits - 1);
  // Flipping the top bit and then subtracting it gives the signed value at each width: for 16
  // bits, 0xFFFF becomes 0x7FFF - 0x8000 = -1. The 64-bit type leaves room for 32-bit samples.
  const std::int64_t value =
      static_cast<std::int64_t>(raw ^ sign) - static_cast<std::int64_t>(sign);
  return static_cast<float>(static_cast<double>(value) / static_cast<double>(sign));
}

AudioClipPtr WavError(const std::string& name, const char* why) {
  Console::Error("AudioClip: " + name + " is not a playable WAV file (" + why + ")");
  return nullptr;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {}

AudioClipPtr AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                               int frequency) {
  if (channels < 1 || frequency < 1) {
    Console::Error("AudioClip: " + name + " needs at least one channel and a positive sample rate");
    return nullptr;
  }
  // Seven samples in stereo become six, so samples() counts whole frames.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  return AudioClipPtr(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

AudioClipPtr AudioClip::Tone(std::string name, float hertz, float seconds, Wave wave,
                             float amplitude, int frequency) {
  if (frequency < 1)
    return Create(std::move(name), {}, 1, frequency);
  const int frames = std::max(0, static_cast<int>(std::lround(seconds * frequency)));
  // At most half the clip, so the two ramps don't overlap. At 22050 frames per second a full ramp
  // is 110 frames; a clip of one frame gets none.
  const int fade = std::min(frames / 2, static_cast<int>(kFadeSeconds * frequency));
  // The low bit is set so that the noise state can't start at 0.
  std::uint32_t noise = static_cast<std::uint32_t>(std::hash<std::string>{}(name)) | 1u;
  std::vector<float> data(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frequency;
    const double phase = std::fmod(t * hertz, 1.0);
    float gain = amplitude;
    // The first and last frames come out at 0; with a ramp of 110, frame 55 of a long clip has
    // half the gain.
    if (fade > 0)
      gain *=
          std::min({1.0f, static_cast<float>(i) / fade, static_cast<float>(frames - 1 - i) / fade});
    data[static_cast<std::size_t>(i)] = gain * WaveAt(wave, phase, noise);
  }
  return Create(std::move(name), std::move(data), 1, frequency);
}

AudioClipPtr AudioClip::DecodeWav(std::string name, std::span<const std::uint8_t> bytes) {
  const ByteReader in(bytes);
  if (!in.Tag(0, "RIFF") || !in.Tag(8, "WAVE"))
    return WavError(name, "no RIFF/WAVE header");
  int format = -1, channels = 0, rate = 0, bits = 0;
  std::optional<std::pair<std::size_t, std::size_t>> data;  // offset, size
  // Chunks start after the 12 header bytes, and each has an 8-byte head of tag and size. They may
  // come in any order, and unknown tags are skipped.
  for (std::size_t at = 12; at + 8 <= in.size();) {
    const std::size_t size = in.U32(at + 4).value_or(0);
    const std::size_t body = at + 8;
    if (in.Tag(at, "fmt ") && size >= 16) {
      // A truncated chunk reads as zeros and is refused below.
      format = static_cast<int>(in.U16(body).value_or(0));
      channels = static_cast<int>(in.U16(body + 2).value_or(0));
      // The cap keeps a huge rate from turning negative as an int; such a rate is lowered, not
      // refused.
      rate = static_cast<int>(std::min<std::uint32_t>(in.U32(body + 4).value_or(0), 1u << 20));
      bits = static_cast<int>(in.U16(body + 14).value_or(0));
      if (format == 0xFFFE && size >= 26)  // extensible: the sub-format's first word
        format = static_cast<int>(in.U16(body + 24).value_or(0));
    } else if (in.Tag(at, "data")) {
      // A size running past the end is cut to the bytes that are there, so a truncated recording
      // still plays up to that point.
      data = std::make_pair(body, std::min(size, in.size() - body));
    }
    if (size > in.size() - body)
      break;
    at = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (format < 0)
    return WavError(name, "no format chunk");
  if (!data)
    return WavError(name, "no data chunk");
  const bool isFloat = format == 3 && bits == 32;
  const bool isPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!isFloat && !isPcm)
    return WavError(name, "only PCM and 32-bit float samples are read");
  if (channels < 1 || rate < 1)
    return WavError(name, "no channels or no sample rate");
  // At least 1, since only 8 to 32 bits get this far. The division below drops a trailing partial
  // sample.
  const std::size_t step = static_cast<std::size_t>(bits / 8);
  std::vector<float> samples(data->second / step);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = DecodeSample(in.data() + data->first + i * step, bits, isFloat);
  return Create(std::move(name), std::move(samples), channels, rate);
}

AudioClipPtr AudioClip::Load(const std::string& path) {
  (void)kRegistered;
  auto& cache = Cache();
  // A null entry counts as found, so a failed path isn't read again until ResetCache.
  if (auto it = cache.find(path); it != cache.end())
    return it->second;
  AudioClipPtr clip;
  // The text loader reads files as bytes; it also refuses paths that leave the root.
  if (const auto bytes = Resources::LoadText(path + ".wav")) {
    clip = DecodeWav(std::filesystem::path(path).filename().string(),
                     std::span<const std::uint8_t>(
                         reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
  } else {
    Console::Warning("AudioClip: no sound at \"" + path + "\"");
  }
  cache.emplace(path, clip);
  return clip;
}

// Clips still held elsewhere live on, but the next Load of their path makes a new object, so the
// two no longer compare as the same clip.
void AudioClip::ResetCache() {
  Cache().clear();
}

}  // namespace engine
