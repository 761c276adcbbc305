/*
 * Wires the gift button, grows the panel in when shown and pays the gift on an accepted press.
 * Such a press records the award, adds the gems, saves the profile and pops the menu.
 */
#include "menus/legacy/MenuFreeGemsInfoPanel.h"

#include "foundation/utility/TWUtility.h"
#include "menus/MenuMotion.h"
#include "menus/NMenuManager.h"
#include "platform/prefs/PreferenceStore.h"
#include "shared/progress/GameData.h"
#include "shared/progress/PlayerData.h"
#include "shared/progress/SaturatingMath.h"

void MenuFreeGemsInfoPanel::Start() {
  if (engine::ui::ButtonEventHandler* button = ButtonGetFreeGems.Get()) {
    // The callback keeps a handle instead of this, so a press after the panel is gone does
    // nothing.
    engine::Handle<MenuFreeGemsInfoPanel> self(this);
    button->onTouchUpInside +=
        [self](engine::ui::ButtonEventHandler* sender, const engine::ui::ButtonEventArgs& args) {
          if (MenuFreeGemsInfoPanel* panel = self.Get())
            panel->ButtonGetFreeGemsOnClick(sender, args);
        };
  }
}

void MenuFreeGemsInfoPanel::Show() {
  IMenu::Show();
  AnimatedShow();
}

void MenuFreeGemsInfoPanel::AnimatedShow() {
  if (engine::GameObject* scaled = ScaleParent.Get()) {
    scaled->transform().SetLocalScale({0.25f, 0.25f, 0.25f});
    TWUtility::TweenScaleEaseInOut(scaled, kShowTime, {1.0f, 1.0f, 1.0f});
  }
  MenuMotion::Busy(*this, m_Animating, kShowTime);
}

void MenuFreeGemsInfoPanel::ButtonGetFreeGemsOnClick(engine::ui::ButtonEventHandler*,
                                                     const engine::ui::ButtonEventArgs&) {
  if (m_Animating || engine::PlayerPrefs::GetInt(kAwardedKey, 0) != 0)
    return;
  // Recorded before the gems are paid, so a later press finds the key and stops above.
  engine::PlayerPrefs::SetInt(kAwardedKey, 1);
  PlayerData::SetGems(Saturating::Add(PlayerData::Gems(), kGiftGems));
  // Read back after SetGems, so the copy to spend matches the stored balance.
  GameData::GemsToSpend = PlayerData::Gems();
  PlayerData::SaveAll();
  AnimatedHide();
}

void MenuFreeGemsInfoPanel::AnimatedHide() {
  // Closing plays no tween; the flag only refuses a press that arrives while the pop is running.
  m_Animating = true;
  if (NMenuManager* manager = NMenuManager::Manager)
    manager->PopMenu();
  m_Animating = false;
}
