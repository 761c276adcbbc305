/*
 * Works out the room inside the desktop once the frame is taken off, fits the wanted size into it
 * and centres the result there.
 */
#include "platform/display/sdl/WindowPlacement.h"

#include <algorithm>

namespace engine::display {

WindowRect FitDesktop(const WindowRect& usable, int width, int height, const WindowFrame& frame,
                      bool keepShape) {
  // At least 1, so a frame larger than the desktop still leaves a positive size to divide and
  // clamp with.
  const int roomW = std::max(1, usable.w - frame.left - frame.right);
  const int roomH = std::max(1, usable.h - frame.top - frame.bottom);
  WindowRect r;
  // For 1000 x 2000 wanted in a room of 1900 x 1000 the height limits: h is 1000 and w is 1000 *
  // 1000 / 2000 = 500.
  if (keepShape && width > 0 && height > 0 && (width > roomW || height > roomH)) {
    // Whole numbers, so the side that limits comes out exactly at the room it has.
    if (static_cast<long long>(roomW) * height < static_cast<long long>(roomH) * width) {
      r.w = roomW;
      r.h = std::max(1, static_cast<int>(static_cast<long long>(roomW) * height / width));
    } else {
      r.h = roomH;
      r.w = std::max(1, static_cast<int>(static_cast<long long>(roomH) * width / height));
    }
  } else {
    r.w = std::max(1, std::min(width, roomW));
    r.h = std::max(1, std::min(height, roomH));
  }
  r.x = usable.x + frame.left + std::max(0, (roomW - r.w) / 2);
  r.y = usable.y + frame.top + std::max(0, (roomH - r.h) / 2);
  return r;
}

}  // namespace engine::display
