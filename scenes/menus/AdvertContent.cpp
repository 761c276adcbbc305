/*
 * Looks up three menus under the root and adds the banner components to their panels, so those
 * menus have to be built first. A menu that is not found, or has no panel, is passed over.
 */
#include "scenes/menus/AdvertContent.h"

#include "menus/MenuScreens.h"
#include "menuservices/ads/BannerController.h"

namespace scenes {

namespace {

template <class Menu>
engine::GameObject* PanelOfMenu(engine::GameObject* root) {
  Menu* menu = root->GetComponentInChildren<Menu>(true);
  return menu != nullptr ? menu->Panel.Get() : nullptr;
}

void ShowBannerOn(engine::GameObject* panel) {
  if (panel != nullptr)
    panel->AddComponent<ShowBannerWhenActive>()->position = engine::ads::AdPosition::Bottom;
}

}  // namespace

void BuildAdvertRequests(engine::GameObject* root) {
  ShowBannerOn(PanelOfMenu<MenuMain2>(root));
  ShowBannerOn(PanelOfMenu<MenuDeath>(root));
  if (engine::GameObject* run = PanelOfMenu<MenuPlay>(root))
    run->AddComponent<BannerHider>();
}

}  // namespace scenes
