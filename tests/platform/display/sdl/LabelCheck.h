#pragma once
// Reads the labels of a drawn screen as a player would: each text of the 2D layer is laid
// out by the window's font exactly as the renderer draws it, and the frame is searched
// for it. A label is in trouble when it
//   - is not found: no pixel of its colour where its glyphs stand (covered or unreadable);
//   - is cut off: its glyphs run past the screen, its scroll view's viewport, its button's
//     face, or the picture behind it that holds it;
//   - overlaps another label.
// A button is in trouble when its face sticks out of the panel behind it or off the screen.
// Labels behind a full-screen shade (what a pop-up dims) or wholly under another screen's
// panel are not the screen's labels and are left out, and so are labels wholly off the
// screen; a copy of a label drawn under it
// (a shadow) counts as one label.

#include <string>
#include <vector>

#include "platform/display/WidgetLayer.h"
#include "platform/display/sdl/Font.h"
#include "platform/graphics/Texture.h"
#include "platform/ui/Rect.h"

namespace engine::testing {

struct ShownLabel {
  std::string text;
  Rect box;  // where its glyphs stand, in pixels from the bottom-left
  const display::WidgetQuad* quad = nullptr;
};

// The texts a player sees in front, each with the box of its glyphs.
std::vector<ShownLabel> ShownLabels(const std::vector<display::WidgetQuad>& quads,
                                    display::Font& font, int width, int height);

// One line per label in trouble, naming it and what is wrong; empty when the screen reads.
std::vector<std::string> LabelProblems(const Texture& frame,
                                       const std::vector<display::WidgetQuad>& quads,
                                       display::Font& font);

}  // namespace engine::testing
