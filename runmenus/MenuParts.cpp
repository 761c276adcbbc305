#include "runmenus/MenuParts.h"

#include <algorithm>
#include <cctype>

namespace menu_parts {

namespace {

// An average glyph of the window's font, as a share of the font size; the font size is
// the default design size times the text's vertical scale.
constexpr float kGlyphShare = 0.55f;
constexpr float kFontSize = 32.0f;

std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

float EstimatedHalfWidth(const engine::TextMesh2D& mesh, const std::string& text) {
  const float size = kFontSize * mesh.transform().localScale().y;
  return 0.5f * kGlyphShare * size * static_cast<float>(Characters(text));
}

void PlaceLettersOverWord(const engine::Handle<engine::TextMesh2D>& word,
                          const engine::Handle<engine::TextMesh2D>& letters) {
  engine::TextMesh2D* w = word.Get();
  engine::TextMesh2D* l = letters.Get();
  if (w == nullptr || l == nullptr)
    return;
  const engine::Vector3 at = w->transform().localPosition();
  const float shift = EstimatedHalfWidth(*w, w->text()) - EstimatedHalfWidth(*l, l->text());
  l->transform().SetLocalPosition({at.x - shift, at.y, at.z});
}

}  // namespace menu_parts
