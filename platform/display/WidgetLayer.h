#pragma once
// The 2D layer as data: every widget of the three toolkits that shows this
// frame, placed on the screen in pixels (from the bottom-left, y up) and listed
// back to front. The window draws the list over the 3D view; the click hit test
// reads the same list, so what is hit is exactly what is seen.
//
// Placement:
//   - A widget on a rect transform under a canvas fills that rect transform.
//     The root canvas's own rectangle is stretched over the screen (a canvas
//     without a rect transform counts in design pixels, 640 by 960).
//   - Any other widget (the older and the 2D sprite toolkits) is centred on its
//     object's world x and y, read as design pixels from the bottom-left of the
//     640 by 960 design screen; a sprite is its sprite's pixel size times the
//     object's scale, a text is centred there at the default size times the
//     object's vertical scale, and its fit width times the horizontal scale.
// Order: the widgets outside canvases first, farthest (largest world z) first,
// then scene order; then the canvases by their sorting order, each one's
// widgets in scene order, so children draw over their parents. Widgets held by a
// modal layer that is up (ui::ModalLayer) draw after every other, layer by layer
// from the lowest to the top one, each in that same order within it.
//
// Clipped sprites show their clip rectangle's part; filled sprites show their
// fill from the left. Canvas widgets inside a scroll view's viewport (below it
// in the hierarchy) show only within the viewport's rectangle. Sprites are found by name in the
// SpriteLibrary; a name that is not there draws nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/math/Vector2.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Rect.h"

namespace engine::ui {
class ButtonEventHandler;
class ModalLayer;
}  // namespace engine::ui

namespace engine::display {

enum class WidgetKind { Picture, Text };

struct WidgetQuad {
  WidgetKind kind = WidgetKind::Picture;
  // Pictures: where the picture is drawn. Texts: the box the text is laid out
  // in, centred on both axes (a box of no width does not wrap).
  Rect rect;
  // The part of the texture shown, in its normalised coordinates.
  Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<Texture> texture;  // null: a plain fill of the colour
  Color color = Color::White();
  std::string text;
  float fontSize = 0.0f;  // pixels
  // Texts: the widest the text may be drawn, in pixels (0: no limit); a wider one is
  // drawn smaller, on one line (Font::FitSize).
  float fitWidth = 0.0f;
  Component* widget = nullptr;
  // Inside a scroll view: nothing of it shows (or is hit) outside this screen
  // rectangle, the scroll view's viewport.
  bool clipped = false;
  Rect clip;
  // The modal layer that holds the widget, when one that is up does.
  const ui::ModalLayer* modal = nullptr;
};

class WidgetLayer {
 public:
  // Design pixels of a text's size when nothing else says.
  static constexpr float kDefaultFontSize = 32.0f;

  // Every widget to draw on a screen of that size, back to front.
  static std::vector<WidgetQuad> Collect(int screenWidth, int screenHeight);

  // The button that a click at the screen point reaches: the topmost widget
  // under the point that belongs to a button (the button's object or one below
  // it) decides; that button when it can be used, otherwise none. Widgets that
  // belong to no button let the click through. While a modal layer is up only
  // the widgets of the top one are hit: nothing behind it takes the click.
  static ui::ButtonEventHandler* ButtonAt(const std::vector<WidgetQuad>& quads, Vector2 point);
  // Whether any widget of that button covers the point.
  static bool Covers(const std::vector<WidgetQuad>& quads, const ui::ButtonEventHandler& button,
                     Vector2 point);
};

bool Contains(const Rect& rect, Vector2 point);
// Whether the point is on what the quad shows: in its rectangle and its clip.
bool Shows(const WidgetQuad& quad, Vector2 point);

}  // namespace engine::display
