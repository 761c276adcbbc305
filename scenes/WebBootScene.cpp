// The web build's loading scene: a backdrop, the loader's visuals under one
// parent (caption, two spinners, the bar) and the web portal's logo button.
#include "platform/core/GameObject.h"
#include "platform/ui/ButtonEventHandler.h"
#include "platform/ui/WidgetLabel.h"
#include "platform/ui/WidgetSprite.h"
#include "scenes/GameScenes.h"
#include "scenes/loading/LoadWebGame.h"

namespace scenes {

namespace {

template <class Widget>
Widget* Add(const char* name, engine::GameObject* parent) {
  return engine::GameObject::Create(name, parent)->AddComponent<Widget>();
}

}  // namespace

void BuildWebBoot(engine::Scene& scene) {
  engine::GameObject* root = scene.CreateGameObject("LoadWebGame");
  auto* backdrop = Add<engine::ui::Sprite>("Background", root);
  backdrop->SetSprite("web_background");
  backdrop->transform().SetPosition({320.0f, 480.0f, 0.0f});
  // The loader's visuals in the middle of the 640 by 960 screen, the portal's logo below.
  engine::GameObject* visuals = engine::GameObject::Create("Loader", root);
  visuals->transform().SetPosition({320.0f, 480.0f, 0.0f});
  auto* label = Add<engine::ui::Label>("LoadingLabel", visuals);
  label->SetText("Loading...");
  label->transform().SetLocalPosition({0.0f, 120.0f, 0.0f});
  auto* spinnerOne = Add<engine::ui::Sprite>("SpinnerOne", visuals);
  spinnerOne->SetSprite("loading_ring_outer");
  auto* spinnerTwo = Add<engine::ui::Sprite>("SpinnerTwo", visuals);
  spinnerTwo->SetSprite("loading_ring_inner");
  auto* bar = Add<engine::ui::FilledSprite>("LoadingBar", visuals);
  bar->SetSprite("loading_bar");
  bar->transform().SetLocalPosition({0.0f, -110.0f, 0.0f});
  auto* portal = Add<engine::ui::ButtonEventHandler>("PortalButton", root);
  portal->transform().SetPosition({320.0f, 80.0f, 0.0f});
  portal->gameObject().AddComponent<engine::ui::Sprite>()->SetSprite("portal_logo");

  auto* loader = root->AddComponent<LoadWebGame>();
  loader->backgroundTexture = backdrop;
  loader->LoaderParent = visuals;
  loader->loadingLabel = label;
  loader->loadingRotationSpriteOne = spinnerOne;
  loader->loadingRotationSpriteTwo = spinnerTwo;
  loader->loadingBar = bar;
  loader->PlovanyButton = portal;
}

}  // namespace scenes
