#pragma once
// What a text widget of either toolkit shows: its text and colour. Each toolkit
// puts its own type on top (engine::TextMesh2D, engine::ui::Label), so a search
// for one toolkit's texts never finds the other's.

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/graphics/Color.h"

namespace engine {

class TextState : public Component {
 public:
  const std::string& text() const { return text_; }
  // Menus set their labels every frame; an unchanged text is left alone, and a changed
  // one reuses the string's storage, so a steady screen costs no allocation.
  void SetText(std::string_view text) {
    if (text_ != text)
      text_.assign(text);
  }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // The widest the text may be drawn, in its object's own units (before the object's
  // scale); a wider text is drawn smaller until it fits, on one line. 0: no limit.
  float fitWidth() const { return fitWidth_; }
  void SetFitWidth(float width) { fitWidth_ = width > 0.0f ? width : 0.0f; }

 private:
  std::string text_;
  Color color_ = Color::White();
  float fitWidth_ = 0.0f;
};

}  // namespace engine
