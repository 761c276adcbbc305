/*
 * Measures how tall a scroll area's content stands from the vertical extent of the sprites under
 * it.
 */
#include "platform/ui/ScrollArea2D.h"

#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/ui/Sprite2D.h"

namespace engine {

float ScrollArea2D::MeasureContentLength() const {
  const GameObject* content = contentContainer.Get();
  if (content == nullptr)
    return 0.0f;
  float low = std::numeric_limits<float>::infinity();
  float high = -std::numeric_limits<float>::infinity();
  for (const Sprite2D* sprite : content->GetComponentsInChildren<Sprite2D>()) {
    const Transform& t = sprite->transform();
    const float half = std::fabs(t.lossyScale().y) * 0.5f;
    low = std::min(low, t.position().y - half);
    high = std::max(high, t.position().y + half);
  }
  // Without sprites low is still above high, so the result is 0. Edges at -1 and 2 give 3 / 100 =
  // 0.03.
  return high > low ? (high - low) / kPixelsPerUnit : 0.0f;
}

}  // namespace engine
