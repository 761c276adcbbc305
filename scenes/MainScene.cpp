// The game scene: the menus so far; the run and the scene's services are built here as
// they arrive.
#include "foundation/logging/EditorDebug.h"
#include "platform/core/GameObject.h"
#include "scenes/GameScenes.h"
#include "scenes/menus/MenuSceneContent.h"

namespace scenes {

void BuildMain(engine::Scene& scene) {
  scene.CreateGameObject("Main");
  BuildMenus(scene);
  TWUtils::EditorDebug::Log("Scene \"main\" loaded (menus built; the run not yet)");
}

}  // namespace scenes
