/*
 * Tells PNG from JPEG by the leading signature alone and keeps the bytes encoded, so a damaged
 * image with a good signature still passes here.
 */
#include "foundation/web/WebImage.h"

#include <algorithm>
#include <array>

namespace TWUtils {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool StartsWith(const engine::HttpBytes& bytes, const std::array<std::uint8_t, N>& prefix) {
  // Strictly longer: a body of just the 8 PNG signature bytes is refused, and a shorter one is
  // never read past its end.
  return bytes.size() > N && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

}  // namespace

std::shared_ptr<WebImage> WebImage::FromBytes(engine::HttpBytes bytes) {
  Format format;
  if (StartsWith(bytes, kPngSignature))
    format = Format::Png;
  else if (StartsWith(bytes, kJpegSignature))
    format = Format::Jpeg;
  else
    return nullptr;
  auto image = std::make_shared<WebImage>();
  image->format = format;
  image->encoded = std::move(bytes);
  return image;
}

}  // namespace TWUtils
