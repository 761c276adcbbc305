#pragma once
// Where a window opens on a desktop smaller than the window wanted: no larger than the
// desktop's usable area (without its panels), frame included, and centred inside it.

namespace engine::display {

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The window's inside for `width` x `height` wanted in `usable`. With `keepShape` a window
// too large is scaled down whole, so a portrait game stays portrait rather than being cut
// to the desktop's height and letterboxed inside; without it each side is cut on its own,
// which suits a window its panels fill (the editor's).
WindowRect FitDesktop(const WindowRect& usable, int width, int height, const WindowFrame& frame,
                      bool keepShape);

}  // namespace engine::display
