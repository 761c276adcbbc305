#pragma once
// Encoded pictures for the paths that take images from outside: whole PNG and
// JPEG files, and the damaged kinds a download or a cache file can hold.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Texture.h"

namespace testsupport {

using ImageBytes = std::vector<std::uint8_t>;

// A smooth 16 x 16 ramp (JPEG keeps it well), opaque.
inline engine::Texture TestPicture() {
  engine::Texture texture(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      texture.SetPixel32(
          x, y, {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 16), 60, 255});
  return texture;
}

inline ImageBytes TestPng() {
  return TestPicture().EncodeToPNG();
}
inline ImageBytes TestJpeg() {
  return TestPicture().EncodeToJPG(95);
}

struct BrokenImage {
  std::string what;
  ImageBytes bytes;
};

// Files that start like images and are not whole ones.
inline std::vector<BrokenImage> BrokenImages() {
  auto cut = [](ImageBytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
  };
  auto damaged = [](ImageBytes bytes, std::size_t from, std::size_t to) {
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(from),
              bytes.begin() + static_cast<std::ptrdiff_t>(to), std::uint8_t{0x11});
    return bytes;
  };
  const ImageBytes png = TestPng();
  const ImageBytes jpeg = TestJpeg();
  return {
      {"a PNG signature and two bytes", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}},
      {"a truncated PNG", cut(png)},
      {"a PNG with damaged pixel data", damaged(png, png.size() / 2, png.size() / 2 + 8)},
      {"a truncated JPEG", cut(jpeg)},
      {"a JPEG with a damaged header", damaged(jpeg, 2, 40)},
      {"a JPEG signature alone", {0xFF, 0xD8, 0xFF}},
  };
}

}  // namespace testsupport
