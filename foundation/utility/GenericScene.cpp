/*
 * Works on the direct children of a transform and picks the frame time for an update mode.
 * Children are reached by index and nothing recurses, so deeper descendants are touched only as
 * far as destroying their parent takes them along.
 */
#include "foundation/extensions/TransformExtension.h"
#include "foundation/logging/EditorDebug.h"
#include "foundation/utility/Generic.h"

#include "platform/core/Time.h"

namespace TWUtils {

void Generic::SetLayer(engine::Transform* transform, int layer) {
  if (!transform)
    return;
  for (int i = 0; i < transform->childCount(); ++i)
    transform->GetChild(i)->gameObject().SetLayer(layer);
}

void Generic::DestroyChildren(engine::Transform* transform) {
  if (!transform) {
    EditorDebug::LogWarning("TWUtils:/ DestroyChildren [transform == null]");
    return;
  }
  // Destruction waits for the end of the frame, so count and indices stay valid while the loop
  // runs.
  for (int i = 0; i < transform->childCount(); ++i)
    engine::Object::Destroy(&transform->GetChild(i)->gameObject());
}

float Generic::GetDT(int updateMode) {
  // Any int may be cast here; 7, say, matches no case and leaves through the last return.
  switch (static_cast<UpdateMode>(updateMode)) {
    case UpdateMode::Normal:
      return engine::Time::deltaTime();
    case UpdateMode::AnimatePhysics:
      return kFixedDeltaTime;
    case UpdateMode::UnscaledTime:
      break;
  }
  return engine::Time::unscaledDeltaTime();
}

}  // namespace TWUtils

namespace Extensions::Transforms {

// For children A, B (own flag off) and C, false gives C, B, A and true gives C, A.
std::vector<engine::Transform*> TransformExtension::AllChildren(const engine::Transform& transform,
                                                                bool includeInactive) {
  std::vector<engine::Transform*> out;
  for (int i = transform.childCount() - 1; i >= 0; --i) {
    engine::Transform* child = transform.GetChild(i);
    if (!includeInactive || child->gameObject().activeSelf())
      out.push_back(child);
  }
  return out;
}

}  // namespace Extensions::Transforms
