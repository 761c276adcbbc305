/*
 * Holds a texture's pixels and turns them into PNG bytes and back through libpng's simplified API.
 * The pixels lie in one array, row after row from the bottom, while PNG starts at the top, so both
 * directions pass a negative stride to flip the rows. Decoding checks the signature, then the
 * declared size, and only then allocates.
 */
#include "platform/graphics/Texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>

namespace engine {

// Negative sizes become 0. The pixel count uses the clamped members, which must therefore stay
// declared before pixels_. New pixels are opaque black, Color32's default.
Texture::Texture(int width, int height, bool mipMaps)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      mipMaps_(mipMaps),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

Color32 Texture::GetPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return Color32{0, 0, 0, 0};
  // In a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

void Texture::SetPixel32(int x, int y, const Color32& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    return;
  pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
          static_cast<std::size_t>(x)] = c;
}

void Texture::SetPixel(int x, int y, const Color& c) {
  SetPixel32(x, y, ToColor32(c));
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
  if (pixels.size() != pixels_.size())
    return false;
  std::copy(pixels.begin(), pixels.end(), pixels_.begin());
  return true;
}

std::optional<Texture> Texture::DecodePng(std::span<const std::uint8_t> bytes, int maxSide) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return std::nullopt;
  png_image image;
  // libpng wants the structure zeroed and its version set before the first call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  // Refuse what is over the cap before allocating for it.
  const auto cap = static_cast<png_uint_32>(std::clamp(maxSide, 0, kMaxDecodedSide));
  if (image.width == 0 || image.height == 0 || image.width > cap || image.height > cap) {
    // Starting the read gave the image internal state, which leaving early has to release.
    png_image_free(&image);
    return std::nullopt;
  }
  // Decoded straight into the texture's pixels (RGBA bytes, as Color32 holds them): one
  // picture's worth of memory, not two. A negative stride stores the file's top row
  // last: rows count up from the bottom.
  Texture texture(static_cast<int>(image.width), static_cast<int>(image.height));
  // Counted in channels, here bytes: a picture 3 wide has a stride of -12. The cap on the width
  // keeps this well inside the integer's range.
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  if (!png_image_finish_read(&image, nullptr, texture.pixels_.data(), stride, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return texture;
}

std::vector<std::uint8_t> Texture::EncodeToPNG() const {
  if (width_ == 0 || height_ == 0)
    return {};
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGBA;
  const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  // With no buffer given, this call only works out the size needed; the next one writes.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), stride, nullptr))
    return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), stride, nullptr))
    return {};
  // The second call sets `size` to the bytes really written, so the buffer is cut to that.
  out.resize(size);
  return out;
}

}  // namespace engine
