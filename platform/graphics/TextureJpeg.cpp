#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/graphics/Texture.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "the codecs read and write the pixels as RGBA bytes");

namespace {
struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using JpegHandle = std::unique_ptr<void, HandleCloser>;

struct BufferFree {
  void operator()(unsigned char* buffer) const { tjFree(buffer); }
};

bool IsJpeg(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature &&
         std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin());
}
}  // namespace

std::optional<Texture> Texture::DecodeJpeg(std::span<const std::uint8_t> bytes) {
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
  if (width <= 0 || height <= 0 || width > kMaxDecodedSide || height > kMaxDecodedSide)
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
  unsigned char* raw = nullptr;
  unsigned long size = 0;
  const int result = tjCompress2(
      handle.get(), reinterpret_cast<const unsigned char*>(pixels_.data()), width_, width_ * 4,
      height_, TJPF_RGBA, &raw, &size, TJSAMP_420, std::clamp(quality, 1, 100), TJFLAG_BOTTOMUP);
  std::unique_ptr<unsigned char, BufferFree> buffer(raw);
  if (result != 0 || !buffer)
    return {};
  return std::vector<std::uint8_t>(buffer.get(), buffer.get() + size);
}

std::optional<Texture> Texture::DecodeImage(std::span<const std::uint8_t> bytes) {
  if (IsPng(bytes))
    return DecodePng(bytes);
  if (IsJpeg(bytes))
    return DecodeJpeg(bytes);
  return std::nullopt;
}

}  // namespace engine
