#pragma once
// Where the game's screen sits inside a desktop window. The game is laid out for
// a 640 by 960 portrait screen; a window of any other shape shows the largest
// rectangle of that aspect, centred, with bars beside or above it, so the 2D
// layer's layout never stretches. A tool laid out for any size (the level editor)
// fills the window instead.

#include "platform/core/math/Vector2.h"

namespace engine::display {

// Pixels of the window: x from the left, y from the bottom (as OpenGL counts).
struct ScreenViewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  constexpr bool operator==(const ScreenViewport&) const = default;
};

class ScreenLayout {
 public:
  static constexpr int kDesignWidth = 640;
  static constexpr int kDesignHeight = 960;

  ScreenLayout() = default;
  ScreenLayout(int windowWidth, int windowHeight) { Resize(windowWidth, windowHeight); }

  // Fits the screen to a window of that size; sizes below one pixel count as one.
  void Resize(int windowWidth, int windowHeight);
  // Whether the screen takes the whole window rather than the design aspect; applies
  // from the next Resize.
  void SetFillsWindow(bool fills) { fillsWindow_ = fills; }
  bool fillsWindow() const { return fillsWindow_; }

  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  const ScreenViewport& viewport() const { return viewport_; }

  // A window point (pixels from the window's top-left, as windows report the
  // mouse) as a screen point (pixels from the screen's bottom-left, y up).
  Vector2 WindowToScreen(Vector2 windowPoint) const;
  // Whether a screen point lies on the screen (not on the bars).
  bool OnScreen(Vector2 screenPoint) const;
  // The nearest point on the screen.
  Vector2 ClampToScreen(Vector2 screenPoint) const;

 private:
  int windowWidth_ = kDesignWidth;
  int windowHeight_ = kDesignHeight;
  ScreenViewport viewport_{0, 0, kDesignWidth, kDesignHeight};
  bool fillsWindow_ = false;
};

}  // namespace engine::display
