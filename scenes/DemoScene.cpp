// The scene the web build loads. For now a placeholder that says so.
#include "foundation/logging/EditorDebug.h"
#include "platform/core/GameObject.h"
#include "scenes/GameScenes.h"

namespace scenes {

void BuildDemo(engine::Scene& scene) {
  scene.CreateGameObject("Demo");
  TWUtils::EditorDebug::Log("Scene \"Demo\" loaded (placeholder: not built yet)");
}

}  // namespace scenes
