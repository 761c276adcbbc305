#pragma once
// A texture as state: its size and 8-bit RGBA pixels, row 0 at the bottom as the
// engine counts them. PNG and JPEG files decode into one and encode from one.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height, bool mipMaps = false);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool HasMipMaps() const { return mipMaps_; }
  std::string name;

  // Outside the texture: GetPixel answers clear, SetPixel does nothing.
  Color32 GetPixel32(int x, int y) const;
  Color GetPixel(int x, int y) const { return ToColor(GetPixel32(x, y)); }
  void SetPixel(int x, int y, const Color& c);
  void SetPixel32(int x, int y, const Color32& c);
  const std::vector<Color32>& Pixels32() const { return pixels_; }
  // Needs exactly Width() * Height() pixels; false otherwise.
  bool SetPixels32(std::span<const Color32> pixels);
  // Hands the pixels to the renderer; headless, it only counts.
  void Apply() { ++applyCount_; }
  int ApplyCount() const { return applyCount_; }

  // Images larger than this on either side are refused before anything is
  // allocated for them, unless the caller sets a lower cap.
  static constexpr int kMaxDecodedSide = 16384;

  struct Size {
    int width = 0;
    int height = 0;
  };
  // The size a PNG or JPEG file declares in its header, read without decoding any
  // pixels; nullopt when the bytes are neither.
  static std::optional<Size> ReadImageSize(std::span<const std::uint8_t> bytes);

  // A PNG file's bytes as a texture; nullopt when they are not a PNG, or when the size
  // its header declares is over `maxSide` on either side (refused before decoding).
  static std::optional<Texture> DecodePng(std::span<const std::uint8_t> bytes,
                                          int maxSide = kMaxDecodedSide);
  // The texture as PNG bytes (RGBA, 8 bits per channel).
  std::vector<std::uint8_t> EncodeToPNG() const;

  // A JPEG file's bytes as an opaque texture; nullopt when they are not a JPEG, or
  // when its declared size is over `maxSide`.
  static std::optional<Texture> DecodeJpeg(std::span<const std::uint8_t> bytes,
                                           int maxSide = kMaxDecodedSide);
  // The texture as JPEG bytes at a quality of 1..100 (held to that range); alpha
  // is dropped. Empty for an empty texture.
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
  // PNG or JPEG, told apart by the file's signature, not by its name. The header is read
  // first: an image that declares more than `maxSide` pixels on either side (a small file
  // can declare a huge picture) is refused before any pixel is decoded, and `why` (when
  // given) says so; it also says when the bytes are no whole image.
  static std::optional<Texture> DecodeImage(std::span<const std::uint8_t> bytes,
                                            int maxSide = kMaxDecodedSide,
                                            std::string* why = nullptr);

 private:
  int width_;
  int height_;
  bool mipMaps_;
  std::vector<Color32> pixels_;
  int applyCount_ = 0;
};

}  // namespace engine
