#include "scenes/menus/ShowcaseContent.h"

#include <string>

#include "menus/MenuShowcase.h"
#include "scenes/menus/MenuBuildKit.h"

namespace scenes {

namespace {

using namespace kit;

constexpr engine::Color kTap{0.0f, 0.0f, 0.0f, 0.01f};

template <class T>
T* Showcase(engine::GameObject* root, const std::string& name, const std::string& title) {
  auto* menu = Menu<T>(root, name, title);
  menu->RequiresPaintSplat = true;
  engine::GameObject* panel = PanelOf(*menu);
  menu->CharacterHolder = Place("CharacterHolder", panel, kWidth * 0.5f, kHeight * 0.55f);
  menu->EntryOffset = {-kWidth * 0.6f, 0.0f, 0.0f};
  menu->ModelSprite = kPlain;
  menu->ModelSize = {380.0f, 160.0f, 1.0f};
  Text("Tap", panel, kWidth * 0.5f, 200.0f, "Tap to continue", 0.8f);
  // Last, so a tap anywhere lands on it.
  auto* tap = Block("TapToContinue", panel, kWidth * 0.5f, kHeight * 0.5f, kWidth, kHeight, kTap);
  menu->TapToContinue = tap->gameObject().AddComponent<engine::ui::ButtonEventHandler>();
  return menu;
}

}  // namespace

void BuildShowcases(engine::GameObject* root) {
  auto* car = Showcase<MenuCarUnlockReward>(root, "MenuCarUnlockReward", "New Car!");
  car->CarName = Text("CarName", PanelOf(*car), kWidth * 0.5f, kHeight * 0.34f, "", 1.2f);
  auto* best = Showcase<MenuHighScore>(root, "MenuHighScore", "New High Score!");
  best->HighScore = Text("HighScore", PanelOf(*best), kWidth * 0.5f, kHeight * 0.34f, "", 1.4f);
}

}  // namespace scenes
