// The loading scene: the loader and its bar (a clipped sprite that shows as much
// of itself as the load has done, up to half) with the unused caption.
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "scenes/GameScenes.h"
#include "scenes/loading/LoadGame.h"

namespace scenes {

void BuildBoot(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateGameObject("LoadGame");
  auto* bar =
      engine::GameObject::Create("LoadingBar", root)->AddComponent<engine::ClippedSprite2D>();
  bar->SetSprite("loading_bar");
  bar->SetClipRect(engine::Rect{0.0f, 0.0f, 0.0f, 1.0f});
  // Where the main menu's own bar and caption stand (design pixels of the 640 by 960
  // screen): this bar fills its first half, the main menu's goes on from there.
  bar->transform().SetPosition({320.0f, 254.0f, 0.0f});
  auto* text = engine::GameObject::Create("LoadingText", root)->AddComponent<engine::TextMesh2D>();
  text->SetText("Loading...");
  text->transform().SetPosition({320.0f, 305.0f, 0.0f});
  auto* loader = root->AddComponent<LoadGame>();
  loader->loadingBar = bar;
  loader->loadingText = text;
}

}  // namespace scenes
