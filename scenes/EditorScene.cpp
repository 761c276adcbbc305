// The level editor's scene "Editor": its camera and the controller, which downloads the
// level from the level server and draws the editor's panels and windows each GUI pass.
#include "editor/REMain.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "scenes/GameScenes.h"

namespace scenes {

void BuildEditor(engine::Scene& scene) {
  engine::GameObject* camera = scene.CreateGameObject("Main Camera");
  camera->SetTag(engine::Camera::kMainCameraTag);
  // Above and behind the first tiles, where the workspace lays them out along z.
  camera->transform().SetPosition({0.0f, 45.0f, -45.0f});
  camera->transform().LookAt({0.0f, 0.0f, 30.0f});
  auto* view = camera->AddComponent<engine::Camera>();
  view->backgroundColor = {0.18f, 0.2f, 0.24f, 1.0f};
  scene.CreateGameObject("Editor")->AddComponent<DazIvoz::REMain>();
}

}  // namespace scenes
