#pragma once
// Reading and pressing the 2D layer as the window does: the texts on screen, and a
// click at the centre of a shown text, which reaches whatever button lies on top there.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/display/WidgetLayer.h"
#include "platform/ui/ButtonEventHandler.h"

namespace engine::testing {

inline std::vector<display::WidgetQuad> ScreenQuads() {
  return display::WidgetLayer::Collect(640, 960);
}

inline const display::WidgetQuad* TextQuad(const std::vector<display::WidgetQuad>& quads,
                                           const std::string& text) {
  const auto found = std::find_if(quads.begin(), quads.end(), [&](const display::WidgetQuad& q) {
    return q.kind == display::WidgetKind::Text && q.text == text;
  });
  return found == quads.end() ? nullptr : &*found;
}

// The button a click on the centre of the text would reach; null when the text is not
// shown or no usable button lies on top there.
inline ui::ButtonEventHandler* ButtonOverText(const std::string& text) {
  const auto quads = ScreenQuads();
  const display::WidgetQuad* label = TextQuad(quads, text);
  if (label == nullptr)
    return nullptr;
  const Vector2 centre{label->rect.x + label->rect.width * 0.5f,
                       label->rect.y + label->rect.height * 0.5f};
  return display::WidgetLayer::ButtonAt(quads, centre);
}

// Clicks the button under the centre of a shown text; false when there is none.
inline bool ClickText(const std::string& text) {
  ui::ButtonEventHandler* button = ButtonOverText(text);
  if (button == nullptr)
    return false;
  button->Click();
  return true;
}

}  // namespace engine::testing
