// The loading scene: the loader and its bar (a clipped sprite that shows as much
// of itself as the load has done, up to half) with the unused caption.
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite2D.h"
#include "platform/ui/TextMesh2D.h"
#include "scenes/GameScenes.h"
#include "scenes/loading/LoadGame.h"

namespace scenes {

namespace {

constexpr float kBarLeft = 64.0f;
constexpr float kBarSpriteWidth = 1024.0f;

}  // namespace

void BuildBoot(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateGameObject("LoadGame");
  auto* bar =
      engine::GameObject::Create("LoadingBar", root)->AddComponent<engine::ClippedSprite2D>();
  bar->SetSprite("loading_bar");
  bar->SetClipRect(engine::Rect{0.0f, 0.0f, 0.0f, 1.0f});
  // The bar is the left half of its sprite (the loader shows at most half): its left end
  // stands at x 64 of the 640 by 960 screen, the caption above its middle.
  bar->transform().SetPosition({kBarLeft + kBarSpriteWidth * 0.5f, 300.0f, 0.0f});
  auto* text = engine::GameObject::Create("LoadingText", root)->AddComponent<engine::TextMesh2D>();
  text->SetText("Loading...");
  text->transform().SetPosition({320.0f, 360.0f, 0.0f});
  auto* loader = root->AddComponent<LoadGame>();
  loader->loadingBar = bar;
  loader->loadingText = text;
}

}  // namespace scenes
