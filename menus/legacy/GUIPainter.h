#pragma once
// The immediate-mode calls the legacy control tree draws with. The window has no
// immediate-mode GUI yet, so by default nothing is installed and the tree's draw pass
// draws nothing; its update pass (placement, the buttons' spring, scrolling) runs all
// the same. Tests install a recording painter.

#include <memory>
#include <string>

#include "foundation/screen/DrawingSettings.h"
#include "platform/core/math/Vector2.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Texture.h"

class GUIPainter {
 public:
  virtual ~GUIPainter() = default;
  // True when the button was pressed this frame.
  virtual bool Button(const TWRect& rect, const std::string& text, const std::string& style) = 0;
  virtual void Label(const TWRect& rect, const std::string& text, const std::string& style) = 0;
  virtual void DrawTexture(const TWRect& rect, const std::shared_ptr<engine::Texture>& texture,
                           engine::Color tint) = 0;
  // The view's scroll position as the GUI leaves it.
  virtual engine::Vector2 BeginScrollView(const TWRect& rect, engine::Vector2 position,
                                          const TWRect& view) = 0;
  virtual void EndScrollView() = 0;
  // In the GUI's own coordinates (y down from the top).
  virtual engine::Vector2 MousePosition() = 0;

  // The painter the tree draws with; none by default.
  static GUIPainter* Current;
  static void Reset() { Current = nullptr; }
};
