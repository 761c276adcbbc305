#include "menus/IMenu.h"

#include "foundation/logging/EditorDebug.h"
#include "menus/seams/IMenuManager.h"
#include "platform/ui/ModalLayer.h"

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

void IMenu::HoldInputWhileShown(std::function<void()> onBack) {
  if (engine::GameObject* panel = Panel.Get())
    engine::ui::ModalLayer::On(*panel).onBack = std::move(onBack);
}
