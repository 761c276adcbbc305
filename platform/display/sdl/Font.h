#pragma once
// Text through a TrueType font: glyphs are rasterised into one atlas per pixel
// size on first use (the Latin-1 range; other characters show as '?'), and
// texts are laid out into glyph quads, centred in a box on both axes, wrapped
// at spaces to the box's width (a box of no width does not wrap; a word longer
// than a line stays whole).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"

namespace engine::display {

struct FontAtlas {
  int pixelSize = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // one byte a pixel, row 0 at the top
  struct Glyph {
    float x0, y0, x1, y1;  // atlas pixels
    float xoff, yoff;      // from the pen, y down
    float xoff2, yoff2;
    float advance;
  };
  std::vector<Glyph> glyphs;  // from kFirstCharacter on
  float ascent = 0.0f;
  float lineHeight = 0.0f;
};

struct GlyphQuad {
  Rect rect;  // pixels, y up
  // Atlas coordinates, normalised: x, y at the rectangle's lower-left corner,
  // x + width, y + height at its upper right (the height is negative, as the
  // atlas counts rows from the top).
  Rect uv;
  char32_t character = 0;
};

class Font {
 public:
  static constexpr char32_t kFirstCharacter = 32;
  static constexpr char32_t kLastCharacter = 255;

  // The font file, or null (with an error) when it cannot be read or is not a font.
  static std::unique_ptr<Font> Load(const std::string& path);
  // The system font the window uses: RUNNER_FONT in the environment, else
  // DejaVu Sans.
  static std::string DefaultPath();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The atlas for a size, rounded to whole pixels and held to 4..256.
  const FontAtlas& Atlas(float pixelSize);
  std::vector<GlyphQuad> Layout(std::string_view utf8, float pixelSize, const Rect& box);
  // The width of one line of text at a size.
  float Measure(std::string_view utf8, float pixelSize);
  // The size at which the text's widest line is at most `width` pixels: the size itself
  // when it fits or when `width` is 0 (no limit).
  float FitSize(std::string_view utf8, float pixelSize, float width);

  // Unicode characters of UTF-8 text; malformed bytes read as U+FFFD.
  static std::u32string Decode(std::string_view utf8);

 private:
  Font() = default;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::uint8_t> bytes_;
  std::map<int, FontAtlas> atlases_;
};

}  // namespace engine::display
