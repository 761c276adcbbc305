// The game scene. For now a placeholder that says so; the menus, the run and
// the scene's services are built here as they arrive.
#include "foundation/logging/EditorDebug.h"
#include "platform/core/GameObject.h"
#include "scenes/GameScenes.h"

namespace scenes {

void BuildMain(engine::Scene& scene) {
  scene.CreateGameObject("Main");
  TWUtils::EditorDebug::Log("Scene \"main\" loaded (placeholder: menus and run not built yet)");
}

}  // namespace scenes
