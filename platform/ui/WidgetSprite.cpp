/*
 * Bounds a sprite's fill amount before storing it.
 */
#include "platform/ui/WidgetSprite.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void FilledSprite::SetFillAmount(float amount) {
  // NaN is tested first, as std::clamp would return it unchanged.
  fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine::ui
