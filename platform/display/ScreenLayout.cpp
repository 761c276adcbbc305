/*
 * Works out the rectangle of the window that shows the game and turns mouse points into points of
 * that rectangle. The conversions use the window height and viewport stored by the last Resize, so
 * a new window size must go through Resize first.
 */
#include "platform/display/ScreenLayout.h"

#include <algorithm>

namespace engine::display {

void ScreenLayout::Resize(int windowWidth, int windowHeight) {
  windowWidth_ = std::max(1, windowWidth);
  windowHeight_ = std::max(1, windowHeight);
  if (fillsWindow_) {
    viewport_ = {0, 0, windowWidth_, windowHeight_};
    return;
  }
  // Integer cross-multiplication decides which side limits, so an exact
  // design-aspect window gets no bar at all.
  const long wide = static_cast<long>(windowWidth_) * kDesignHeight;
  // For a 1280 by 960 window wide is 1228800 and tall is 614400, so the width becomes 614400 / 960
  // = 640 with a bar of 320 on each side.
  const long tall = static_cast<long>(windowHeight_) * kDesignWidth;
  int w = windowWidth_;
  int h = windowHeight_;
  if (wide > tall)
    w = std::max(1, static_cast<int>(tall / kDesignHeight));
  else if (tall > wide)
    h = std::max(1, static_cast<int>(wide / kDesignWidth));
  viewport_ = {(windowWidth_ - w) / 2, (windowHeight_ - h) / 2, w, h};
}

Vector2 ScreenLayout::WindowToScreen(Vector2 windowPoint) const {
  const float fromBottom = static_cast<float>(windowHeight_) - windowPoint.y;
  return {windowPoint.x - static_cast<float>(viewport_.x),
          fromBottom - static_cast<float>(viewport_.y)};
}

bool ScreenLayout::OnScreen(Vector2 p) const {
  // The far edges count as on the screen, which agrees with ClampToScreen, whose result may equal
  // the width or height.
  return p.x >= 0.0f && p.y >= 0.0f && p.x <= static_cast<float>(viewport_.width) &&
         p.y <= static_cast<float>(viewport_.height);
}

Vector2 ScreenLayout::ClampToScreen(Vector2 p) const {
  return {std::clamp(p.x, 0.0f, static_cast<float>(viewport_.width)),
          std::clamp(p.y, 0.0f, static_cast<float>(viewport_.height))};
}

}  // namespace engine::display
