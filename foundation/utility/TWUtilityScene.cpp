#include "foundation/logging/EditorDebug.h"
#include "foundation/pooling/ObjectTemplate.h"
#include "foundation/utility/TWUtility.h"
#include "foundation/utility/TransformTween.h"

void TWUtility::TweenPositionEaseInOut(engine::GameObject* object, float duration,
                                       engine::Vector3 target) {
  TransformTween::Begin(object, TransformTween::Property::LocalPosition, duration, target,
                        TransformTween::Method::EaseInOut);
}

void TWUtility::TweenScaleEaseInOut(engine::GameObject* object, float duration,
                                    engine::Vector3 target) {
  TransformTween::Begin(object, TransformTween::Property::LocalScale, duration, target,
                        TransformTween::Method::EaseInOut);
}

engine::GameObject* TWUtility::Instantiate(const ObjectTemplate* prefab) {
  if (!prefab) {
    TWUtils::EditorDebug::LogError("TWUtility.Instantiate: no template");
    return nullptr;
  }
  return prefab->Instantiate();
}
