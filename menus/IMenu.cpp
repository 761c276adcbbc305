/*
 * Shows and hides a menu by switching its panel, and reads the shown state back from the panel, so
 * no second flag can drift. Without a panel both calls do nothing and the menu counts as hidden.
 */
#include "menus/IMenu.h"

#include "foundation/logging/EditorDebug.h"
#include "platform/ui/ModalLayer.h"
#include "shared/seams/menus/IMenuManager.h"

void IMenu::Show() {
  if (engine::GameObject* panel = Panel.Get())
    panel->SetActive(true);
}

void IMenu::Hide() {
  if (engine::GameObject* panel = Panel.Get())
    panel->SetActive(false);
}

void IMenu::OnBackButtonPressed() {
  if (IMenuManager::Manager != nullptr)
    IMenuManager::Manager->PopMenu();
  TWUtils::EditorDebug::LogWarning("IMenu: OnBackButtonPressed Not Implemented!!!");
}

bool IMenu::IsPanelShowing() const {
  const engine::GameObject* panel = Panel.Get();
  return panel != nullptr && panel->activeSelf();
}

void IMenu::HoldInputWhileShown(BackWhileShown back) {
  engine::GameObject* panel = Panel.Get();
  if (panel == nullptr)
    return;
  auto& layer = engine::ui::ModalLayer::On(*panel);
  if (back == BackWhileShown::Nothing) {
    layer.onBack = nullptr;
    return;
  }
  // The layer sits on the panel, so the callback finds the menu through a handle and not a bare
  // this.
  layer.onBack = [self = engine::Handle<IMenu>(this)] {
    if (IMenu* menu = self.Get())
      menu->OnBackButtonPressed();
  };
}
