/*
 * Checks how clips come to be: decoded from WAV bytes, made from raw samples, generated as tones,
 * or loaded by resource path. Wav builds files in memory; one test decodes a file per sample
 * format and compares the floats, another feeds in broken files. The loading tests write such a
 * file into a temporary folder that has been made the resource root. Failure is a null clip plus a
 * console line, so those tests open a ConsoleCapture before the call and count what it logged.
 */
#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/core/Console.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// A RIFF/WAVE file around raw sample bytes.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits,
                              const std::vector<std::uint8_t>& samples, bool withData = true) {
  std::vector<std::uint8_t> out;
  // Appends the lowest bytes of v, least significant first, as RIFF stores numbers: put(8000, 4)
  // appends 40 1F 00 00 in hex.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  put(0, 4);  // readers must not trust it
  tag("WAVE");
  tag("LIST");  // a chunk the reader skips, odd-sized so the padding counts
  put(3, 4);
  // Four bytes follow a stated size of 3, since RIFF pads an odd chunk to an even length without
  // counting the pad. A reader that skips only 3 bytes would look for the next tag one byte too
  // early.
  out.insert(out.end(), {'a', 'b', 'c', 0});
  tag("fmt ");
  put(16, 4);
  put(static_cast<std::uint32_t>(format), 2);
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
  put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
  put(static_cast<std::uint32_t>(channels * bits / 8), 2);
  put(static_cast<std::uint32_t>(bits), 2);
  // Without this the file ends after its format chunk. An odd sample size, such as the 3 bytes of
  // the 24-bit case, gets no pad byte here, as no chunk comes after it.
  if (withData) {
    tag("data");
    put(static_cast<std::uint32_t>(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
  }
  return out;
}

// Copies the floats in the machine's own byte order. WAV is little-endian, so the float case holds
// on a little-endian machine.
std::vector<std::uint8_t> FloatBytes(std::vector<float> values) {
  std::vector<std::uint8_t> out(values.size() * 4);
  std::memcpy(out.data(), values.data(), out.size());
  return out;
}

// One file to decode and the floats it must give. The size of expected also fixes the frame count,
// so it lists only samples that survive decoding.
struct WavCase {
  const char* name;
  int format, channels, rate, bits;
  std::vector<std::uint8_t> bytes;
  std::vector<float> expected;  // interleaved
};

class WavDecodeTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecodeTest, ReadsSamplesAsFloats) {
  const WavCase& c = GetParam();
  const auto file = Wav(c.format, c.channels, c.rate, c.bits, c.bytes);
  const AudioClipPtr clip = AudioClip::DecodeWav("clip", file);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels(), c.channels);
  EXPECT_EQ(clip->frequency(), c.rate);
  // A sample here means one frame over all channels: two expected floats in stereo count as one.
  EXPECT_EQ(clip->samples(), static_cast<int>(c.expected.size()) / c.channels);
  // Stops the test on a mismatch, because the loop below indexes the clip's data by the expected
  // size.
  ASSERT_EQ(clip->data().size(), c.expected.size());
  for (std::size_t i = 0; i < c.expected.size(); ++i)
    EXPECT_NEAR(clip->data()[i], c.expected[i], 1e-4f) << "sample " << i;
}

// Integers are scaled by half their range. Unsigned 8-bit is centred on 128, so 255 gives 127/128;
// the 24-bit bytes 00 00 C0 are -4194304, and divided by 8388608 that is -0.5. The float case
// shows clamping: -2 comes out as -1.
INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecodeTest,
    ::testing::Values(
        WavCase{"Unsigned8", 1, 1, 11025, 8, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128.0f}},
        WavCase{"Signed16",
                1,
                1,
                22050,
                16,
                {0x00, 0x80, 0x00, 0x00, 0xFF, 0x7F},
                {-1.0f, 0.0f, 32767.0f / 32768.0f}},
        WavCase{"Signed24", 1, 1, 44100, 24, {0x00, 0x00, 0xC0}, {-0.5f}},
        WavCase{"Stereo16", 1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
        // A partial last frame is dropped.
        WavCase{
            "StereoOddSample", 1, 2, 8000, 16, {0x00, 0x40, 0x00, 0xC0, 0x00, 0x40}, {0.5f, -0.5f}},
        WavCase{"Float32", 3, 1, 48000, 32, FloatBytes({0.25f, -2.0f}), {0.25f, -1.0f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(WavDecodeErrors, RefusesWhatItCannotPlayWithAnError) {
  struct Bad {
    const char* why;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Bad> cases = {
      {"empty", {}},
      {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"no data chunk", Wav(1, 1, 8000, 16, {}, false)},
      {"compressed", Wav(2, 1, 8000, 4, {1, 2, 3})},
      {"odd bit depth", Wav(1, 1, 8000, 12, {1, 2, 3})},
      {"no channels", Wav(1, 0, 8000, 16, {1, 2})},
  };
  for (const Bad& c : cases) {
    // A new capture for each case keeps the counts apart, so every broken file must log exactly
    // one error of its own.
    ConsoleCapture log;
    EXPECT_EQ(AudioClip::DecodeWav("bad", c.bytes), nullptr) << c.why;
    EXPECT_EQ(log.Count(LogType::Error), 1) << c.why;
  }
}

TEST(AudioClipCreate, RefusesNoChannelsOrNoRate) {
  ConsoleCapture log;
  EXPECT_EQ(AudioClip::Create("a", {0.0f}, 0, 8000), nullptr);
  EXPECT_EQ(AudioClip::Create("a", {0.0f}, 1, 0), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 2);
}

TEST(AudioClipTone, HasTheAskedLengthAndStaysInRange) {
  for (auto wave : {AudioClip::Wave::Sine, AudioClip::Wave::Square, AudioClip::Wave::Triangle,
                    AudioClip::Wave::Noise}) {
    const AudioClipPtr clip = AudioClip::Tone("tone", 440.0f, 0.25f, wave, 0.5f, 8000);
    ASSERT_NE(clip, nullptr);
    // 0.25 seconds at 8000 frames a second make 2000.
    EXPECT_EQ(clip->samples(), 2000);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_FLOAT_EQ(clip->length(), 0.25f);
    float peak = 0.0f;
    for (float s : clip->data())
      peak = std::max(peak, std::abs(s));
    EXPECT_LE(peak, 0.5f);
    EXPECT_GT(peak, 0.25f) << "a tone is not silence";
    // Faded in and out, so starting or stopping it does not click.
    EXPECT_FLOAT_EQ(clip->data().front(), 0.0f);
    EXPECT_FLOAT_EQ(clip->data().back(), 0.0f);
  }
}

// The samples are compared exactly, so noise must not draw on a generator that simply runs on from
// one call to the next.
TEST(AudioClipTone, NoiseIsTheSameForTheSameName) {
  const auto a = AudioClip::Tone("hiss", 0.0f, 0.1f, AudioClip::Wave::Noise);
  const auto b = AudioClip::Tone("hiss", 0.0f, 0.1f, AudioClip::Wave::Noise);
  EXPECT_EQ(a->data(), b->data());
}

class AudioClipLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Resources::SetRoot(folder_.Root());
    std::filesystem::create_directories(folder_.Path("Sounds"));
    // Two mono 16-bit frames, which is the sample count the load test expects.
    const auto bytes = Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40});
    std::ofstream(folder_.Path("Sounds/Jump.wav"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  engine::testing::TempFolder folder_;
};

TEST_F(AudioClipLoadTest, OneClipPerPathNamedAfterItsLastPart) {
  const AudioClipPtr a = AudioClip::Load("Sounds/Jump");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Jump");
  EXPECT_EQ(a->samples(), 2);
  // This compares pointers: a second load hands back the same clip object, not an equal copy.
  EXPECT_EQ(AudioClip::Load("Sounds/Jump"), a);
}

TEST_F(AudioClipLoadTest, MissingOrEscapingPathIsNullAndLoggedOnce) {
  for (const char* path : {"Sounds/Nothing", "../Sounds/Jump"}) {
    ConsoleCapture log;
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
    // The repeated load must fail silently, so two null results leave a single warning for the
    // path.
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
    EXPECT_EQ(log.Count(LogType::Warning), 1) << path;
  }
}

}  // namespace
}  // namespace engine
