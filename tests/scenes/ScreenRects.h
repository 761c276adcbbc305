#pragma once
// Where 3D objects stand on the screen, in the widget layer's pixels (640 by 960 from
// the bottom-left), so a test can hold the screens' widgets clear of what the player has
// to see: the run's car, the main menu's car, the garage's model.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Rect.h"
#include "run/csVellDash.h"
#include "run/player/GamePlayer.h"

namespace engine::testing {

// The rectangle that the object's renderers (and its children's) cover through the main
// camera; empty, with a failure, when there is no camera or nothing drawn.
inline Rect OnScreen(const GameObject& object) {
  Camera* camera = Camera::main();
  if (camera == nullptr || camera->pixelHeight() <= 0) {
    ADD_FAILURE() << "no main camera";
    return {};
  }
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Renderer* renderer : object.GetComponentsInChildren<Renderer>()) {
    if (!renderer->isActiveAndEnabled())
      continue;
    const Bounds b = renderer->bounds();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p{(corner & 1) ? b.max().x : b.min().x, (corner & 2) ? b.max().y : b.min().y,
                      (corner & 4) ? b.max().z : b.min().z};
      const Vector3 s = camera->WorldToScreenPoint(p);
      x0 = std::min(x0, s.x);
      y0 = std::min(y0, s.y);
      x1 = std::max(x1, s.x);
      y1 = std::max(y1, s.y);
    }
  }
  if (x1 < x0) {
    ADD_FAILURE() << object.name() << " draws nothing";
    return {};
  }
  // The camera's pixels are the device's; the widget layer counts 960 up the screen.
  const float k = 960.0f / static_cast<float>(camera->pixelHeight());
  return {x0 * k, y0 * k, (x1 - x0) * k, (y1 - y0) * k};
}

// The run's car (or the main menu's, which is the same model).
inline Rect CarOnScreen() {
  csVellDash* dash = csVellDash::Instance();
  GamePlayer* player = dash != nullptr ? dash->m_GamePlayer.Get() : nullptr;
  GameObject* car = player != nullptr ? player->m_PlayerObject.Get() : nullptr;
  if (car == nullptr) {
    ADD_FAILURE() << "no car";
    return {};
  }
  return OnScreen(*car);
}

inline bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// The screen itself.
inline constexpr Rect kScreen{0.0f, 0.0f, 640.0f, 960.0f};

}  // namespace engine::testing

namespace engine {

// For the failure messages.
inline std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.x << ", " << r.y << " " << r.width << "x" << r.height << ")";
}

}  // namespace engine
