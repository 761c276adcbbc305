#pragma once
// Tweens of the widget layer: a value carried from where it is to an end value over a
// duration, one step per frame in the animation phase, on scaled time (a time scale of
// 0 holds them).
//
//   engine::ui::Tween::LocalPosition(panel, {0, -300, 0}, 0.4f);          // ease-in-out
//   engine::ui::Tween::Alpha(sprite, 0.0f, 0.2f, [] { ... });              // linear
//   engine::ui::Tween::CameraPosition(camera, target, 1.0f);              // ease-out
//
// One tween per target and property: a new tween on the same property replaces the
// running one (which never completes). A duration of 0 or less applies the end value at
// once and completes in the call. A target that goes ends its tween without completion.
// Alpha and colour tween a widget of either toolkit (a sprite or a text).

#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/graphics/Color.h"

namespace engine {
class Component;
}

namespace engine::ui {

// InOut and Out are quadratic; SineInOut is the sine curve the menus' shortcuts slide on.
enum class Ease { Linear, InOut, Out, SineInOut };

// Eased progress for a linear progress t (held to 0..1).
float Eased(Ease ease, float t);

class Tween {
 public:
  using Done = std::function<void()>;

  static void LocalPosition(GameObject& target, Vector3 to, float duration, Done done = {},
                            Ease ease = Ease::InOut);
  static void LocalScale(GameObject& target, Vector3 to, float duration, Done done = {},
                         Ease ease = Ease::InOut);
  // The widget's colour alpha; the other channels stay as they are each step.
  static void Alpha(Component& widget, float to, float duration, Done done = {},
                    Ease ease = Ease::Linear);
  static void Colour(Component& widget, Color to, float duration, Done done = {},
                     Ease ease = Ease::Linear);
  // World position and rotation of a camera's object.
  static void CameraPosition(GameObject& camera, Vector3 to, float duration, Done done = {},
                             Ease ease = Ease::Out);
  static void CameraRotation(GameObject& camera, Quaternion to, float duration, Done done = {},
                             Ease ease = Ease::Out);

  // Stops every tween of the object (its own properties and its widgets') without
  // completing them; the values stay where they are.
  static void StopAll(const GameObject& target);
  static bool IsRunning(const GameObject& target);
  static int RunningCount();

  // The animation phase's step; tests may call it to step by hand.
  static void Advance(float deltaTime);
  static void Reset();
};

// A widget's colour, whichever toolkit it belongs to; white when it has none.
Color WidgetColour(const Component& widget);
// Sets it; false when the component is not a widget with a colour.
bool SetWidgetColour(Component& widget, Color colour);

}  // namespace engine::ui
