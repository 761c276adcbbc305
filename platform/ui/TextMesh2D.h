#pragma once
// The 2D sprite toolkit's text widget, as state: the text it shows and its colour.

#include <string>

#include "platform/core/Component.h"
#include "platform/graphics/Color.h"

namespace engine {

class TextMesh2D : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  std::string text_;
  Color color_ = Color::White();
};

}  // namespace engine
