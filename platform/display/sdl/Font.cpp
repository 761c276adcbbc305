/*
 * Turns a TrueType file into positioned glyph quads with stb_truetype. Load reads the whole file
 * into memory and must succeed before anything else here can run on a font. Atlas then bakes the
 * characters for a whole pixel size on demand and caches the result, so Measure, FitSize and
 * Layout can all change the font's state. Measuring and laying out share Decode, GlyphIndex and
 * the same scaled advances, which keeps a measured width equal to the drawn one.
 */
#include "platform/display/sdl/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/core/Console.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-align"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb/stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine::display {

// The font info points into the font's bytes_, so those bytes must stay where they are and
// unchanged once it is initialised.
struct Font::Impl {
  stbtt_fontinfo info{};
};

namespace {

// Both ends count: 255 - 32 + 1 = 224 glyphs.
constexpr int kGlyphCount = static_cast<int>(Font::kLastCharacter - Font::kFirstCharacter + 1);
constexpr int kMaxAtlasSide = 4096;

// Gives a valid index for whatever character comes in: 'A' (65) is glyph 33, while U+20AC falls
// back to '?' (63), glyph 31. A line break would also become '?', so Layout and FitSize split at
// breaks before they get here.
int GlyphIndex(char32_t c) {
  if (c < Font::kFirstCharacter || c > Font::kLastCharacter)
    c = U'?';
  return static_cast<int>(c - Font::kFirstCharacter);
}

}  // namespace

// Defined here because the unique_ptr can only destroy Impl where that type is complete.
Font::~Font() = default;

std::string Font::DefaultPath() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("RUNNER_FONT"); env != nullptr && *env != '\0')
    return env;
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::unique_ptr<Font> Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Console::Error("Font '" + path + "' cannot be read; texts are not drawn");
    return nullptr;
  }
  // The constructor is private, which rules out make_unique.
  std::unique_ptr<Font> font(new Font());
  font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->impl_ = std::make_unique<Impl>();
  const unsigned char* data = font->bytes_.data();
  // A TrueType file opens with a 12-byte header; anything shorter is refused before stb reads into
  // it.
  const int offset = font->bytes_.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || stbtt_InitFont(&font->impl_->info, data, offset) == 0) {
    Console::Error("Font '" + path + "' is not a TrueType font; texts are not drawn");
    return nullptr;
  }
  return font;
}

// The returned reference stays valid when further sizes are added, since a std::map does not move
// its elements.
const FontAtlas& Font::Atlas(float pixelSize) {
  // 17.6 uses the atlas of 18 and 300 the one of 256; callers make up the difference by scaling
  // with pixelSize / atlas.pixelSize.
  const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
  if (auto it = atlases_.find(size); it != atlases_.end())
    return it->second;
  FontAtlas atlas;
  atlas.pixelSize = size;
  std::vector<stbtt_packedchar> packed(kGlyphCount);
  // Tries sides of 256, 512, 1024, 2048 and 4096, starting over with a blank bitmap each time,
  // until the whole range fits.
  for (int side = 256; side <= kMaxAtlasSide; side *= 2) {
    atlas.width = atlas.height = side;
    atlas.coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    stbtt_pack_context pack;
    // One pixel of padding keeps linear filtering from picking up a neighbouring glyph.
    if (stbtt_PackBegin(&pack, atlas.coverage.data(), side, side, 0, 1, nullptr) == 0)
      break;
    const int ok =
        stbtt_PackFontRange(&pack, bytes_.data(), 0, static_cast<float>(size),
                            static_cast<int>(kFirstCharacter), kGlyphCount, packed.data());
    stbtt_PackEnd(&pack);
    if (ok != 0)
      break;
  }
  int ascent = 0, descent = 0, gap = 0;
  // The metrics come in font units and descent is normally negative, so ascent - descent adds the
  // two parts up.
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&impl_->info, static_cast<float>(size));
  atlas.ascent = static_cast<float>(ascent) * scale;
  atlas.lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  atlas.glyphs.reserve(packed.size());
  for (const stbtt_packedchar& p : packed)
    atlas.glyphs.push_back({static_cast<float>(p.x0), static_cast<float>(p.y0),
                            static_cast<float>(p.x1), static_cast<float>(p.y1), p.xoff, p.yoff,
                            p.xoff2, p.yoff2, p.xadvance});
  return atlases_.emplace(size, std::move(atlas)).first->second;
}

// The lead byte tells how many continuation bytes follow, each adding six bits: C3 A9 gives 3,
// then (3 << 6) | 0x29 = 0xE9.
std::u32string Font::Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is malformed. Only its lead byte is skipped, so
    // decoding resumes at the very next byte: a final E2 82 gives two U+FFFD.
    bool good = i + static_cast<std::size_t>(extra) < s.size();
    for (int k = 1; good && k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80)
        good = false;
      else
        c = (c << 6) | (n & 0x3F);
    }
    if (!good) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// Trailing spaces count towards the width here, unlike in Layout.
float Font::Measure(std::string_view utf8, float pixelSize) {
  const FontAtlas& atlas = Atlas(pixelSize);
  const float k = pixelSize / static_cast<float>(atlas.pixelSize);
  float width = 0.0f;
  for (char32_t c : Decode(utf8))
    width += atlas.glyphs[static_cast<std::size_t>(GlyphIndex(c))].advance * k;
  return width;
}

// Advances grow in proportion to the size, so one division is enough: a widest line of 200 pixels
// at size 32 with a limit of 100 gives 16.
float Font::FitSize(std::string_view utf8, float pixelSize, float width) {
  if (width <= 0.0f || pixelSize <= 0.0f)
    return pixelSize;
  float widest = 0.0f;
  std::size_t start = 0;
  // With <=, empty text and the empty line after a final break are still measured; start = end + 1
  // then passes the size and ends the loop.
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos)
      end = utf8.size();
    widest = std::max(widest, Measure(utf8.substr(start, end - start), pixelSize));
    start = end + 1;
  }
  return widest > width ? pixelSize * width / widest : pixelSize;
}

std::vector<GlyphQuad> Font::Layout(std::string_view utf8, float pixelSize, const Rect& box) {
  std::vector<GlyphQuad> quads;
  if (pixelSize <= 0.0f)
    return quads;
  const FontAtlas& atlas = Atlas(pixelSize);
  // The atlas's size may differ from the asked one by rounding; glyphs scale.
  const float k = pixelSize / static_cast<float>(atlas.pixelSize);
  auto advance = [&](char32_t c) {
    return atlas.glyphs[static_cast<std::size_t>(GlyphIndex(c))].advance * k;
  };

  // Lines: explicit breaks, then words moved down while the line is too wide.
  std::vector<std::u32string> lines(1);
  std::vector<float> widths(1, 0.0f);
  const std::u32string text = Decode(utf8);
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == U'\n') {
      lines.emplace_back();
      widths.push_back(0.0f);
      ++i;
      continue;
    }
    // A word runs up to and including one space, so further spaces become words of their own and
    // none is lost.
    std::size_t end = i;
    while (end < text.size() && text[end] != U' ' && text[end] != U'\n')
      ++end;
    if (end < text.size() && text[end] == U' ')
      ++end;  // the word keeps its trailing space
    std::u32string word = text.substr(i, end - i);
    float w = 0.0f;
    for (char32_t c : word)
      w += advance(c);
    // A trailing space may hang over the edge: with 60 used in a box of 100, a word of 42 that
    // includes a space of 5 still fits, as 60 + 42 - 5 = 97.
    const float trailing = !word.empty() && word.back() == U' ' ? advance(U' ') : 0.0f;
    // An empty line takes any word, however wide, so no blank line appears before an overlong one.
    if (box.width > 0.0f && !lines.back().empty() && widths.back() + w - trailing > box.width) {
      // The space that ended the line before is not part of its width.
      if (lines.back().back() == U' ') {
        lines.back().pop_back();
        widths.back() -= advance(U' ');
      }
      lines.emplace_back();
      widths.push_back(0.0f);
    }
    lines.back() += word;
    widths.back() += w;
    i = end;
  }
  // Spaces left at line ends are taken out of the widths only, so that the visible text is what
  // gets centred.
  for (std::size_t l = 0; l < lines.size(); ++l)
    if (!lines[l].empty() && lines[l].back() == U' ')
      widths[l] -= advance(U' ');

  const float lineHeight = atlas.lineHeight * k;
  // Half the block's height above the box's middle: two lines of 20 in a box from 0 to 100 start
  // at 70 and end at 30.
  const float top =
      box.y + box.height * 0.5f + lineHeight * static_cast<float>(lines.size()) * 0.5f;
  const float aw = static_cast<float>(atlas.width);
  const float ah = static_cast<float>(atlas.height);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // With a box of no width this centres the line on box.x.
    float pen = box.x + (box.width - widths[l]) * 0.5f;
    const float baseline = top - atlas.ascent * k - lineHeight * static_cast<float>(l);
    for (char32_t c : lines[l]) {
      const FontAtlas::Glyph& g = atlas.glyphs[static_cast<std::size_t>(GlyphIndex(c))];
      // Glyphs without ink, such as the space, give no quad but still move the pen.
      if (g.x1 > g.x0 && g.y1 > g.y0) {
        GlyphQuad q;
        // The offsets count downwards from the baseline, so the glyph's bottom, yoff2, gives the
        // lower edge in y-up pixels.
        q.rect = {pen + g.xoff * k, baseline - g.yoff2 * k, (g.xoff2 - g.xoff) * k,
                  (g.yoff2 - g.yoff) * k};
        q.uv = {g.x0 / aw, g.y1 / ah, (g.x1 - g.x0) / aw, (g.y0 - g.y1) / ah};
        q.character = c;
        quads.push_back(q);
      }
      pen += g.advance * k;
    }
  }
  return quads;
}

}  // namespace engine::display
