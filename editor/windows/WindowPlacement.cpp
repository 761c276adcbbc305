#include "editor/windows/WindowPlacement.h"

#include <algorithm>
#include <optional>

namespace DazIvoz {

namespace {

using engine::gui::Rect;

// Candidate places lie on a grid this fine: close enough to pack windows side by side.
constexpr float kStep = 8.0f;

bool Free(const Rect& place, const std::vector<Rect>& taken) {
  return std::none_of(taken.begin(), taken.end(),
                      [&](const Rect& other) { return Overlap(place, other); });
}

// The free place between the columns nearest the wanted one.
std::optional<Rect> Nearest(const Rect& wanted, float left, float right, float height,
                            const std::vector<Rect>& taken) {
  std::optional<Rect> best;
  float bestDistance = 0.0f;
  const auto consider = [&](float x, float y) {
    const Rect place{x, y, wanted.width, wanted.height};
    if (!Free(place, taken))
      return;
    const float dx = x - wanted.x;
    const float dy = y - wanted.y;
    const float distance = dx * dx + dy * dy;
    if (!best || distance < bestDistance) {
      best = place;
      bestDistance = distance;
    }
  };
  for (float y = 0.0f; y + wanted.height <= height; y += kStep) {
    for (float x = left; x + wanted.width <= right; x += kStep)
      consider(x, y);
    // Flush with the right column too, where the grid does not reach.
    consider(right - wanted.width, y);
  }
  // And with the bottom, where the explorers and the log like to stand.
  for (float x = left; x + wanted.width <= right; x += kStep)
    consider(x, height - wanted.height);
  return best;
}

}  // namespace

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect PlaceWindow(const Rect& wanted, const std::vector<Rect>& openWindows,
                 const WindowPlacementArea& area) {
  std::vector<Rect> blocked = openWindows;
  blocked.insert(blocked.end(), area.blocked.begin(), area.blocked.end());
  std::vector<Rect> avoided = blocked;
  avoided.insert(avoided.end(), area.panels.begin(), area.panels.end());
  if (wanted.x >= area.left && wanted.x + wanted.width <= area.right && wanted.y >= 0.0f &&
      wanted.y + wanted.height <= area.screenHeight && Free(wanted, avoided))
    return wanted;
  if (const auto place = Nearest(wanted, area.left, area.right, area.screenHeight, avoided))
    return *place;
  if (const auto place = Nearest(wanted, 0.0f, area.screenWidth, area.screenHeight, blocked))
    return *place;
  return wanted;
}

}  // namespace DazIvoz
