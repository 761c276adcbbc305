/*
 * Turns textures into JPEG bytes and back through TurboJPEG, and picks the decoder for an image
 * that may be PNG or JPEG. DecodeImage asks ReadImageSize for the declared size, holds it to the
 * cap and hands the bytes to DecodePng or DecodeJpeg. Both check the size again, as they can also
 * be called directly. Library handles and buffers sit in owning pointers, so the early returns
 * release them.
 */
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/graphics/Texture.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "the codecs read and write the pixels as RGBA bytes");

namespace {
struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using JpegHandle = std::unique_ptr<void, HandleCloser>;

// The compressor allocates its output itself, and such a buffer has to go back through tjFree, not
// delete.
struct BufferFree {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The length is tested first, so std::equal does not read past a short input.
bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}
}  // namespace

std::optional<Texture> Texture::DecodeJpeg(std::span<const std::uint8_t> bytes, int maxSide) {
  if (!IsJpeg(bytes))
    return std::nullopt;
  JpegHandle handle(tjInitDecompress());
  if (!handle)
    return std::nullopt;
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  const auto size = static_cast<unsigned long>(bytes.size());
  if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling,
                          &colorspace) != 0)
    return std::nullopt;
  // A negative cap becomes 0, which refuses every image; one above kMaxDecodedSide is lowered to
  // it.
  const int cap = std::clamp(maxSide, 0, kMaxDecodedSide);
  if (width <= 0 || height <= 0 || width > cap || height > cap)
    return std::nullopt;
  Texture texture(width, height);
  // Rows bottom first, as the texture keeps them. A stream cut short decodes with
  // a warning and grey rows: refused too, so a half-written download never shows.
  if (tjDecompress2(handle.get(), bytes.data(), size,
                    reinterpret_cast<unsigned char*>(texture.pixels_.data()), width, width * 4,
                    height, TJPF_RGBA, TJFLAG_BOTTOMUP | TJFLAG_STOPONWARNING) != 0)
    return std::nullopt;
  return texture;
}

std::vector<std::uint8_t> Texture::EncodeToJPG(int quality) const {
  if (width_ == 0 || height_ == 0)
    return {};
  JpegHandle handle(tjInitCompress());
  if (!handle)
    return {};
  // A null pointer tells TurboJPEG to allocate the output and report its length in `size`.
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  // The pitch is in bytes, four for each pixel. TJSAMP_420 stores colour at half the resolution
  // both ways, so fine coloured detail softens even at quality 100.
  const int result = tjCompress2(
      handle.get(), reinterpret_cast<const unsigned char*>(pixels_.data()), width_, width_ * 4,
      height_, TJPF_RGBA, &raw, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
  // Owned before the result is looked at, so a buffer left by a failed call is freed too.
  std::unique_ptr<unsigned char, BufferFree> buffer(raw);
  if (result != 0 || !buffer)
    return {};
  return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
}

// The PNG size is read by hand from fixed places; for JPEG the library parses the header, as the
// size has no fixed offset there.
std::optional<Texture::Size> Texture::ReadImageSize(std::span<const std::uint8_t> bytes) {
  if (IsPng(bytes)) {
    // The first chunk of every PNG is IHDR: its length (13), its name, then the width
    // and height as big-endian numbers.
    static constexpr std::uint8_t kHeader[] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // The signature takes bytes 0 to 7 and the chunk's length and name 8 to 15, so the width
    // starts at 16, the height at 20, and 24 bytes are needed.
    if (bytes.size() < 24 || !std::equal(std::begin(kHeader), std::end(kHeader), bytes.begin() + 8))
      return std::nullopt;
    // Most significant byte first: 0, 0, 2, 0 gives 512. The casts keep the top byte's shift out
    // of the sign bit.
    const auto word = [&](std::size_t at) {
      return (static_cast<std::uint32_t>(bytes[at]) << 24) |
             (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
             (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
    };
    const std::uint32_t width = word(16);
    const std::uint32_t height = word(20);
    // PNG sizes are at most 2^31 - 1.
    if (width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
      return std::nullopt;
    // A zero side passes here; DecodePng refuses it.
    return Size{static_cast<int>(width), static_cast<int>(height)};
  }
  if (IsJpeg(bytes)) {
    JpegHandle handle(tjInitDecompress());
    Size size;
    int subsampling = 0;
    int colorspace = 0;
    if (!handle ||
        tjDecompressHeader3(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                            &size.width, &size.height, &subsampling, &colorspace) != 0)
      return std::nullopt;
    return size;
  }
  return std::nullopt;
}

// `why` is written only on failure, so on success it keeps what the caller had in it.
std::optional<Texture> Texture::DecodeImage(std::span<const std::uint8_t> bytes, int maxSide,
                                            std::string* why) {
  const auto say = [why](std::string text) {
    if (why)
      *why = std::move(text);
  };
  const std::optional<Size> size = ReadImageSize(bytes);
  if (!size) {
    say("not a PNG or JPEG image");
    return std::nullopt;
  }
  const int cap = std::clamp(maxSide, 0, kMaxDecodedSide);
  if (size->width > cap || size->height > cap) {
    say("declares " + std::to_string(size->width) + " by " + std::to_string(size->height) +
        " pixels, over the cap of " + std::to_string(cap) + " on a side");
    return std::nullopt;
  }
  std::optional<Texture> texture = IsPng(bytes) ? DecodePng(bytes, cap) : DecodeJpeg(bytes, cap);
  // The header was readable and within the cap, so the failure lies in decoding the rest.
  if (!texture)
    say("not a whole PNG or JPEG image");
  return texture;
}

}  // namespace engine
