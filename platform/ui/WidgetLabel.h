#pragma once
// The older widget toolkit's text label, as state: its text and colour.

#include <string>

#include "platform/core/Component.h"
#include "platform/graphics/Color.h"

namespace engine::ui {

class Label : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

 private:
  std::string text_;
  Color color_ = Color::White();
};

}  // namespace engine::ui
