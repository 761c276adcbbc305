#include "platform/display/sdl/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/TempFolder.h"

namespace engine::display {
namespace {

class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(Font::DefaultPath()))
      GTEST_SKIP() << "No font at " << Font::DefaultPath() << " (Debian package fonts-dejavu-core)";
    font = Font::Load(Font::DefaultPath());
    ASSERT_NE(font, nullptr);
  }
  std::unique_ptr<Font> font;
};

TEST_F(FontTest, TextIsCentredInItsBoxOnBothAxes) {
  const Rect box{100, 200, 300, 100};
  const auto glyphs = font->Layout("Hello", 40, box);
  ASSERT_EQ(glyphs.size(), 5u);
  const float left = glyphs.front().rect.x;
  const float right = glyphs.back().rect.x + glyphs.back().rect.width;
  EXPECT_NEAR((left + right) / 2, 250.0f, 3.0f);
  for (const GlyphQuad& g : glyphs) {
    EXPECT_GT(g.rect.y, 200.0f);
    EXPECT_LT(g.rect.y + g.rect.height, 300.0f);
    EXPECT_GT(g.rect.height, 10.0f);
  }
  // Glyphs run left to right.
  for (std::size_t i = 1; i < glyphs.size(); ++i)
    EXPECT_GT(glyphs[i].rect.x, glyphs[i - 1].rect.x);
}

TEST_F(FontTest, WrapsAtSpacesToTheBoxWidthAndKeepsLongWordsWhole) {
  const float word = font->Measure("word", 20);
  // Room for two words a line, not three.
  const Rect box{0, 0, word * 2.0f + font->Measure(" ", 20) + 1.0f, 200};
  const auto glyphs = font->Layout("word word word", 20, box);
  ASSERT_EQ(glyphs.size(), 12u);
  EXPECT_FLOAT_EQ(glyphs[0].rect.y, glyphs[4].rect.y);
  EXPECT_GT(glyphs[4].rect.y, glyphs[8].rect.y + 15.0f);  // the third word, a line lower
  // The lone third word is centred on its own line.
  const float middle = (glyphs[8].rect.x + glyphs[11].rect.x + glyphs[11].rect.width) / 2;
  EXPECT_NEAR(middle, box.width / 2, 3.0f);

  const auto narrow = font->Layout("unbreakable", 20, {0, 0, 10, 100});
  ASSERT_EQ(narrow.size(), 11u);
  EXPECT_FLOAT_EQ(narrow.front().rect.y, narrow.back().rect.y);
  // A line break in the text is kept; without a width nothing wraps.
  const auto lines = font->Layout("a\nb", 20, {0, 0, 0, 0});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_GT(lines[0].rect.y, lines[1].rect.y);
}

// A text fitted to a width is drawn at the size at which its widest line takes that width;
// one that fits already, or one with no width to fit, keeps its size.
TEST_F(FontTest, FitSizeShrinksOnlyWhatIsWiderThanItsWidth) {
  const float wide = font->Measure("Scrambler", 32);
  EXPECT_FLOAT_EQ(font->FitSize("Scrambler", 32, wide * 2), 32.0f);
  EXPECT_FLOAT_EQ(font->FitSize("Scrambler", 32, 0), 32.0f);
  const float fitted = font->FitSize("Scrambler", 32, wide / 2);
  EXPECT_NEAR(fitted, 16.0f, 0.5f);
  EXPECT_LE(font->Measure("Scrambler", fitted), wide / 2 + 2.0f);
  // The widest line decides.
  EXPECT_NEAR(font->FitSize("Jet\nScrambler", 32, wide / 2), fitted, 0.5f);
}

TEST_F(FontTest, CharactersOutsideTheAtlasShowAsQuestionMarks) {
  EXPECT_EQ(Font::Decode("a\xC3\xA9\xE2\x82\xAC"), U"a\u00e9\u20ac");
  EXPECT_EQ(Font::Decode("\xFF"
                         "b\xC3"),
            U"\ufffdb\ufffd");
  const auto glyphs = font->Layout("\xE2\x82\xAC", 20, {0, 0, 0, 0});
  ASSERT_EQ(glyphs.size(), 1u);
  const auto question = font->Layout("?", 20, {0, 0, 0, 0});
  EXPECT_EQ(glyphs[0].uv, question[0].uv);
}

TEST(FontLoad, AFileThatIsNoFontIsRefused) {
  testing::TempFolder folder(false);
  EXPECT_EQ(Font::Load(folder.Path("missing.ttf")), nullptr);
  const std::string text = folder.Path("text.ttf");
  std::ofstream(text) << "not a font at all, only words";
  EXPECT_EQ(Font::Load(text), nullptr);
  std::ofstream(folder.Path("short.ttf")) << "ab";
  EXPECT_EQ(Font::Load(folder.Path("short.ttf")), nullptr);
}

}  // namespace
}  // namespace engine::display
