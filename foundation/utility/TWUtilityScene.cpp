#include "foundation/logging/EditorDebug.h"
#include "foundation/pooling/ObjectTemplate.h"
#include "foundation/utility/TWUtility.h"
#include "platform/ui/Tween.h"

// The shortcuts are the widget layer's tweens on the sine ease-in-out: one tween per
// property, replaced by the next, held while the game's time scale is 0.
void TWUtility::TweenPositionEaseInOut(engine::GameObject* object, float duration,
                                       engine::Vector3 target) {
  if (object != nullptr)
    engine::ui::Tween::LocalPosition(*object, target, duration, {}, engine::ui::Ease::SineInOut);
}

void TWUtility::TweenScaleEaseInOut(engine::GameObject* object, float duration,
                                    engine::Vector3 target) {
  if (object != nullptr)
    engine::ui::Tween::LocalScale(*object, target, duration, {}, engine::ui::Ease::SineInOut);
}

engine::GameObject* TWUtility::Instantiate(const ObjectTemplate* prefab) {
  if (!prefab) {
    TWUtils::EditorDebug::LogError("TWUtility.Instantiate: no template");
    return nullptr;
  }
  return prefab->Instantiate();
}
